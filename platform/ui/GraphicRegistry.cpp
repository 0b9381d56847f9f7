#include "platform/ui/GraphicRegistry.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

void GraphicRegistry::Add(Graphic* graphic) {
    if (graphic->registrySlot >= 0) return;
    graphic->registrySlot = int32_t(entries.size());
    Entry& e = entries.emplace_back();
    e.graphic = graphic;
    e.transform = graphic->transform();
}

void GraphicRegistry::Remove(Graphic* graphic) {
    const int32_t slot = graphic->registrySlot;
    if (slot < 0) return;
    graphic->registrySlot = -1;
    // The last entry takes the slot: the order of the list does not matter.
    if (size_t(slot) != entries.size() - 1) {
        entries[size_t(slot)] = entries.back();
        entries[size_t(slot)].graphic->registrySlot = slot;
    }
    entries.pop_back();
}

void GraphicRegistry::Refresh() {
    // A size depends on the sizes above it, so any rectangle's change remakes every entry.
    if (rects == RectTransform::ChangeCount()) return;
    rects = RectTransform::ChangeCount();
    for (Entry& e : entries) e.made = false;
}

void GraphicRegistry::Make(Entry& e) {
    // Reading the placement makes the transform current, so its count rises at its next change,
    // its own or a parent's (a reparenting included).
    e.plane = RectTransformUtility::PlaneOf(*e.transform);
    e.version = e.transform->Version();
    e.made = true;
    const RectTransform* rt = e.graphic->rectTransform();
    e.hasRect = rt != nullptr;
    if (!rt) {
        e.box = {};
        return;
    }
    e.rect = rt->rect();
    const Matrix4& m = e.transform->localToWorldMatrix();
    const Rect& r = e.rect;
    Vector2 lo(INFINITY), hi(-INFINITY);
    for (const Vector2 corner : {r.min(), Vector2(r.xMin(), r.yMax()), r.max(), Vector2(r.xMax(), r.yMin())}) {
        const Vector2 p(m * Vector4(corner, 0, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Wider than the rectangle by more than rounding, so the box never leaves out a point the exact
    // test takes.
    const Vector2 margin = (glm::abs(lo) + glm::abs(hi)) * 1e-5f + Vector2(1e-3f);
    lo -= margin;
    hi += margin;
    e.box = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool GraphicRegistry::Holds(const Entry& e, Vector2 screen) {
    if (e.graphic->IsDoomed() || !e.hasRect) return false;
    Vector2 local;
    return RectTransformUtility::LocalPoint(e.plane, screen, local) && e.rect.Contains(local);
}
