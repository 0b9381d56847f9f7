#pragma once
// Stacks the active children of a rectangle from its top down in sibling order, centred across,
// `spacing` apart, so reordering the children reorders the list (the content of a scroll view).
// With fitHeight the rectangle takes the height of the stack. Laid out when enabled, and after a
// frame's updates when something it depends on changed since: its settings, any rectangle's
// size, its children (added, removed, reordered, shown, hidden, moved) or its parent.
// Layout() does it at once.

#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <vector>

class VerticalLayoutGroup final : public ComponentOf<VerticalLayoutGroup> {
public:
    float spacing = 0;
    float padding = 0;                         // above the first child and below the last
    bool fitHeight = true;

    void Layout();
    bool NeedsLayout() const;                  // something it depends on changed since the last layout

    FIELDS(VerticalLayoutGroup, spacing, padding, fitHeight)

protected:
    void OnEnable() override { Layout(); }
    void LateUpdate() override {
        if (NeedsLayout()) Layout();
    }

private:
    void Remember();

    // What the last layout saw. Sizes, anchors and pivots are in the count of rectangle changes;
    // children are compared by address, active flag and local position, as the scene gives no
    // notice of a reorder or a move. Turning or scaling a child does not move the stack.
    struct Seen {
        const Transform* child;
        Vector3 position;
        bool active;
    };
    std::vector<Seen> seenChildren;
    uint64_t seenRects = 0;
    const Transform* seenParent = nullptr;
    float seenSpacing = 0;
    float seenPadding = 0;
    bool seenFit = true;
    bool laidOut = false;
};
