/*
 * Places children in one pass with a running offset; inactive, doomed or rectangle-less children
 * take no space or spacing.
 */
#include "platform/ui/LayoutGroup.h"

void LayoutGroup::Arrange() {
    const bool column = axis == RectAxis::Vertical;
    const Vector2 corner = column ? Vector2(0.5f, 1) : Vector2(0, 0.5f);
    float offset = 0;
    for (Transform* child : transform()->Children()) {
        GameObject* go = child->gameObject();
        if (!go->activeSelf() || go->IsDoomed()) continue;
        RectTransform* rect = go->GetComponent<RectTransform>();
        if (!rect) continue;
        // Must precede reading the size: stretched anchors would add the parent's.
        if (rect->anchorMin() != corner || rect->anchorMax() != corner) rect->SetAnchors(corner, corner);
        if (rect->pivot() != corner) rect->SetPivot(corner);
        const Vector2 size = rect->rect().size();
        rect->SetAnchoredPosition(column ? Vector2(0, -offset) : Vector2(offset, 0));
        // Column heights 40 and 30 with spacing 10 give offsets 0, 50, 90.
        offset += (column ? size.y : size.x) + spacing;
    }
}
