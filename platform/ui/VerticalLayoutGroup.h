#pragma once
// Stacks the active children of a rectangle from its top down in sibling order, centred across,
// `spacing` apart, so reordering the children reorders the list (the content of a scroll view).
// With fitHeight the rectangle takes the height of the stack. Laid out when enabled and after
// every frame's updates; Layout() does it at once.

#include "platform/ui/RectTransform.h"

class VerticalLayoutGroup final : public ComponentOf<VerticalLayoutGroup> {
public:
    float spacing = 0;
    float padding = 0;                         // above the first child and below the last
    bool fitHeight = true;

    void Layout();

    FIELDS(VerticalLayoutGroup, spacing, padding, fitHeight)

protected:
    void OnEnable() override { Layout(); }
    void LateUpdate() override { Layout(); }
};
