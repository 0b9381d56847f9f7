#pragma once
// Lays its active children out in a column (from the top down) or a row (from the left), in
// sibling order, each at its own size, with spacing between them. It arranges them after the
// updates of every frame, so children made or destroyed during the frame are in place before it
// is drawn; a child destroyed this frame already gives up its place.

#include "platform/scene/All.h"
#include "platform/ui/RectTransform.h"

class LayoutGroup final : public ComponentOf<LayoutGroup> {
public:
    RectAxis axis = RectAxis::Vertical;
    float spacing = 0;

    void Arrange();

    FIELDS(LayoutGroup, axis, spacing)

protected:
    void LateUpdate() override { Arrange(); }
};
