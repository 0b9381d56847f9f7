#pragma once
// Stacks the active children of a rectangle from its top down in sibling order, centred across,
// `spacing` apart, so reordering the children reorders the list (the content of a scroll view).
// With fitHeight the rectangle takes the height of the stack. Laid out when enabled, and after a
// frame's updates when something it depends on changed since: its settings, any rectangle's
// size, its children (added, removed, reordered, shown, hidden, moved) or its own placement.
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

    // What the last layout saw. Children are compared by address, active flag and placement
    // count (the scene has no notice of a reorder); sizes by the count of rectangle changes.
    struct Seen {
        const Transform* child;
        uint32_t version;
        bool active;
    };
    std::vector<Seen> seenChildren;
    uint64_t seenRects = 0;
    uint32_t seenVersion = 0;
    float seenSpacing = 0;
    float seenPadding = 0;
    bool seenFit = true;
    bool laidOut = false;
};
