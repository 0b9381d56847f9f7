#include "platform/ui/VerticalLayoutGroup.h"

#include <cmath>

void VerticalLayoutGroup::Layout() {
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    float y = padding;
    bool first = true;
    for (Transform* child : transform()->Children()) {
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (!rect || !child->gameObject()->activeSelf()) continue;
        if (!first) y += spacing;
        first = false;
        const float height = rect->rect().height;
        // Only what differs is set: a layout that holds moves nothing, so nothing is redrawn.
        const Vector2 topCentre(0.5f, 1);
        if (rect->anchorMin() != topCentre || rect->anchorMax() != topCentre) rect->SetAnchors(topCentre, topCentre);
        // Placed by its top edge, whatever its pivot.
        const Vector2 place(0, -y - (1 - rect->pivot().y) * height);
        if (Math::Distance(rect->anchoredPosition(), place) > 0.001f) rect->SetAnchoredPosition(place);
        y += height;
    }
    if (fitHeight && std::abs(own->rect().height - (y + padding)) > 0.001f) own->SetSizeWithCurrentAnchors(RectAxis::Vertical, y + padding);
}
