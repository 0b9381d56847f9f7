#pragma once
// Marks a dialog whose controls a keyboard or gamepad can step through while it is shown: the
// front end moves a visible focus over the enabled controls below the topmost shown group and
// presses the focused one. The group keeps the control last focused in it, so the focus comes back
// there when a dialog that covered it (an ad) goes away.

#include "platform/scene/All.h"
#include "platform/ui/Selectable.h"

class FocusGroup final : public ComponentOf<FocusGroup> {
public:
    // A modal dialog holds the direction keys while it is shown; one that is not leaves them to
    // the front end's own use, and only Tab-like keys move its focus.
    bool modal = true;
    Ref<Selectable> lastFocused;       // not a scene field: a copy starts at its first control
};
