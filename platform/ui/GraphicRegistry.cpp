#include "platform/ui/GraphicRegistry.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

void GraphicRegistry::Add(Graphic* graphic) {
    if (graphic->registrySlot >= 0) return;
    graphic->registrySlot = int32_t(entries.size());
    entries.push_back({graphic, {}, 0, 0, false});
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

bool GraphicRegistry::Candidate(Entry& e, Vector2 screen) {
    const Graphic& g = *e.graphic;
    if (!g.raycastTarget || g.IsDoomed()) return false;
    // A transform's count rises at every change of its placement or its parent's once it has been
    // read, and making the box reads it; sizes depend on other rectangles, hence the global count.
    if (!e.made || e.version != g.transform()->Version() || e.rects != RectTransform::ChangeCount()) MakeBox(e);
    return e.box.Contains(screen);
}

void GraphicRegistry::MakeBox(Entry& e) {
    const Graphic& g = *e.graphic;
    const Transform& t = *g.transform();
    e.made = true;
    e.rects = RectTransform::ChangeCount();
    const RectTransform* rt = g.rectTransform();
    const Matrix4& m = t.localToWorldMatrix();
    e.version = t.Version();
    if (!rt) {
        e.box = {};
        return;
    }
    const Rect r = rt->rect();
    Vector2 lo(INFINITY), hi(-INFINITY);
    for (const Vector2 corner : {r.min(), Vector2(r.xMin(), r.yMax()), r.max(), Vector2(r.xMax(), r.yMin())}) {
        const Vector2 p(m * Vector4(corner, 0, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Wider than the rectangle by more than rounding, so the box never leaves out a point the exact
    // test takes; a box that is not a number holds nothing, as the exact test then takes nothing.
    const Vector2 margin = (glm::abs(lo) + glm::abs(hi)) * 1e-5f + Vector2(1e-3f);
    lo -= margin;
    hi += margin;
    e.box = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
