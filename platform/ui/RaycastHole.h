#pragma once
// Lets presses through a picture over one rectangle: while enabled, the graphic on its object takes
// no pointer hit inside area's rectangle, so a press there goes to whatever lies below (a backdrop
// that leaves the controls under part of it in reach). Drawing is not changed.

#include "platform/scene/All.h"
#include "platform/ui/RectTransform.h"

class RaycastHole final : public ComponentOf<RaycastHole> {
public:
    Ref<RectTransform> area;

    FIELDS(RaycastHole, area)
};
