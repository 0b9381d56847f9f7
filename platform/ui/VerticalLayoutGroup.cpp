/*
 * Walks the children in order with a running distance y from the top edge, placing each active
 * rectangle and then fitting the own height. Layout ends by calling Remember, which records what
 * it saw, and NeedsLayout compares the present state with that record, so an unchanged list costs
 * a comparison and no writes.
 */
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
        // Spacing goes before each child but the first, so none trails the last.
        if (!first) y += spacing;
        first = false;
        const float height = rect->rect().height;
        // Only what differs is set: a layout that holds moves nothing, so nothing is redrawn.
        const Vector2 topCentre(0.5f, 1);
        if (rect->anchorMin() != topCentre || rect->anchorMax() != topCentre) rect->SetAnchors(topCentre, topCentre);
        // Placed by its top edge, whatever its pivot.
        const Vector2 place(0, -y - (1 - rect->pivot().y) * height);
        // With padding 10, spacing 5, pivots at 0.5 and heights 40 and 20, the children land at
        // -30 and -65, and the fitted height is 85.
        if (Math::Distance(rect->anchoredPosition(), place) > 0.001f) rect->SetAnchoredPosition(place);
        y += height;
    }
    if (fitHeight && std::abs(own->rect().height - (y + padding)) > 0.001f) own->SetSizeWithCurrentAnchors(RectAxis::Vertical, y + padding);
    // Comes last, so that the changes made above are part of the record; taken earlier, it would
    // make the next check ask for another layout.
    Remember();
}

void VerticalLayoutGroup::Remember() {
    // Room for a typical list up front, so that a list growing in play does not allocate.
    if (seenChildren.capacity() < 16) seenChildren.reserve(16);
    // Clearing keeps the capacity, so the list refills without allocating until it outgrows it.
    seenChildren.clear();
    for (const Transform* child : transform()->Children())
        seenChildren.push_back({child, child->localPosition(), child->gameObject()->activeSelf()});
    seenRects = RectTransform::ChangeCount();
    seenParent = transform()->parent();
    seenSpacing = spacing;
    seenPadding = padding;
    seenFit = fitHeight;
    laidOut = true;
}

// Counters and settings are compared first; the children are walked only when those all match.
bool VerticalLayoutGroup::NeedsLayout() const {
    if (!laidOut || seenRects != RectTransform::ChangeCount() || seenParent != transform()->parent() ||
        seenSpacing != spacing || seenPadding != padding || seenFit != fitHeight)
        return true;
    const std::vector<Transform*>& children = transform()->Children();
    if (children.size() != seenChildren.size()) return true;
    for (size_t i = 0; i < children.size(); ++i) {
        const Seen& seen = seenChildren[i];
        const Transform* child = children[i];
        // Compared index by index, so two swapped siblings show up as different addresses.
        if (child != seen.child || child->localPosition() != seen.position || child->gameObject()->activeSelf() != seen.active)
            return true;
    }
    return false;
}
