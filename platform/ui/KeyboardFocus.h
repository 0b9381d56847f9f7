#pragma once
// Keyboard and gamepad focus over the controls of the topmost shown dialog (FocusGroup): steps
// in reading order (top to bottom, then left to right) and presses the focused control through the
// event system, as a click on it would. The back key presses the dialog's close control. The
// renderer draws the focus frame with the dialog, so whatever is drawn above the dialog (an ad)
// is above the frame too. Keeps its lists from frame to frame.

#include "platform/scene/World.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Selectable.h"

#include <vector>

class KeyboardFocus final : public WorldSystem {
public:
    explicit KeyboardFocus(World& world) : world(world) {}
    void Run(Phase) override {}

    // Finds the dialog shown on top and its enabled controls; false while no dialog is shown.
    bool Refresh();
    bool active() const { return !controls.empty(); }
    // Some shown dialog is modal (FocusGroup::modal); known after Refresh.
    bool modal() const { return modalShown; }
    void Step(int by);                                  // +1 next, -1 previous, wrapping
    void Press();

    enum class BackOutcome {
        Closed,                                         // the top dialog's close control was pressed
        NotClosable,                                    // a dialog is up that has no close control
        NothingOpen,                                    // the back key is the application's
    };
    BackOutcome Back();

    Selectable* focused() const { return focusedControl.Get(); }
    FocusGroup* group() const { return topGroup.Get(); }
    bool FocusedRect(Vector2& min, Vector2& max) const; // screen pixels

private:
    FocusGroup* FindTop();

    World& world;
    Ref<FocusGroup> topGroup;
    Ref<Selectable> focusedControl;
    std::vector<FocusGroup*> groups;
    std::vector<Selectable*> found;
    std::vector<Selectable*> controls;
    bool modalShown = false;
};
