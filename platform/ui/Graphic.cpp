/*
 * Keeps a graphic listed for raycasts while it is enabled and answers whether a screen point hits
 * it. Raycast tests the rectangle first, so the walk up the parents in Unmasked is made only for
 * points inside it. Unmasked does not look at the graphic's own rectangle: a caller using it alone
 * must have tested that already.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRegistry.h"
#include "platform/ui/RaycastHole.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

void Graphic::OnEnable() { world().Get<GraphicRegistry>().Add(this); }

void Graphic::OnDisable() {
    if (GraphicRegistry* registry = world().Find<GraphicRegistry>()) registry->Remove(this);
}

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(Vector2 screen) const {
    const RectTransform* rt = rectTransform();
    return rt && RectTransformUtility::RectangleContainsScreenPoint(*rt, screen) && Unmasked(screen);
}

bool Graphic::Unmasked(Vector2 screen) const {
    // Only a hole on this very object counts, and one with no area set lets nothing through.
    if (const auto* hole = GetComponent<RaycastHole>(); hole && hole->isActiveAndEnabled())
        if (const RectTransform* area = hole->area.Get())
            if (RectTransformUtility::RectangleContainsScreenPoint(*area, screen)) return false;
    // Starts at the object itself, so its own mask clips it too. One mask that leaves the point
    // out is enough; a mask without a rectangle clips nothing.
    for (const Transform* t = transform(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (const auto* mask = go->GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled()) {
            const RectTransform* area = go->GetComponent<RectTransform>();
            if (area && !RectTransformUtility::RectangleContainsScreenPoint(*area, screen)) return false;
        }
    }
    return true;
}
