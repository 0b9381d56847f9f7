#pragma once
// The desktop's devices as the game's input: the mouse and each finger of a touch screen as
// pointers of the UI event system (a finger on the joystick keeps it while another taps), handed to the world for its next Step; arrow keys, WASD and a gamepad's left stick as a drag of
// the joystick knob (released with them); while a dialog is shown, arrows, Tab and the D-pad
// move the focus over its controls and Enter or the A button press the focused one. A dialog that
// is not modal (the blind-box offer, closed by walking off its pad) leaves the arrows, WASD and
// the stick steering; Tab and the D-pad move its focus. Escape or the gamepad's B closes the
// dialog on top (an ad too); only with none open does it ask to leave.

#include "platform/scene/World.h"
#include "platform/ui/FingerPointers.h"
#include "platform/ui/KeyboardFocus.h"

#include <SDL.h>

class DragController;

class DesktopInput {
public:
    explicit DesktopInput(World& world);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // pixelsPerPoint: drawable pixels per window unit; height: the drawable's, in pixels.
    void Handle(const SDL_Event& event, float pixelsPerPoint, int height);
    void BeforeFrame();                            // steering from the held keys and the stick
    void LoseFocus();                              // everything held is let go

    bool leaveRequested = false;                   // the back key with nothing open, and the game lets it leave

private:
    Vector2 Direction() const;
    void Steer(Vector2 direction);
    void OpenController(int index);
    void Back();

    World& world;
    KeyboardFocus& dialogFocus;
    SDL_GameController* controller = nullptr;
    Vector2 stick{0};
    bool mouseDown = false;
    FingerPointers fingers;
    bool steering = false;
    Vector2 steerFrom{0}, steerAt{0};
    Ref<DragController> knob;
};
