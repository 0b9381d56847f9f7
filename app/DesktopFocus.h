#pragma once
// Keyboard and gamepad focus over the controls of the topmost shown dialog (FocusGroup): steps
// in reading order (top to bottom, then left to right) and presses the focused control through the
// event system, as a click on it would. Keeps its lists from frame to frame.

#include "platform/scene/World.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Selectable.h"

#include <vector>

class EventSystem;

class DesktopFocus {
public:
    // Finds the dialog shown on top and its enabled controls; false while no dialog is shown.
    bool Refresh(World& world);
    bool active() const { return !controls.empty(); }
    void Step(int by);                                  // +1 next, -1 previous, wrapping
    void Press(EventSystem& events) const;
    bool FocusedRect(Vector2& min, Vector2& max) const; // screen pixels

private:
    Ref<FocusGroup> group;
    Ref<Selectable> focused;
    std::vector<FocusGroup*> groups;
    std::vector<Selectable*> found;
    std::vector<Selectable*> controls;
};
