#pragma once
// The page's devices as the game's input: each finger (by its touch identifier) and the mouse as
// pointers of the UI event system, so a finger on the joystick keeps it while another taps, and
// the arrow keys and WASD as a drag of the joystick knob, as on the desktop. Positions come in
// CSS pixels from the canvas's top left and go to the event system in drawable pixels, y up.

#include "platform/scene/World.h"
#include "platform/ui/FingerPointers.h"

class DragController;

class WebInput {
public:
    explicit WebInput(World& world) : world(world) {}

    void TouchStart(int id, Vector2 css);
    void TouchMove(int id, Vector2 css);
    void TouchEnd(int id, Vector2 css, bool cancelled);
    void MouseDown(Vector2 css);
    void MouseMove(Vector2 css);
    void MouseUp(Vector2 css);
    void Key(const char* code, bool down);

    void SetView(float pixelsPerCss, int drawableHeight) { scale = pixelsPerCss, height = drawableHeight; }
    void BeforeFrame();                   // steering from the held keys
    void LoseFocus();                     // everything held is let go

private:
    Vector2 ToScreen(Vector2 css) const { return Vector2(css.x * scale, float(height) - css.y * scale); }
    void Steer(Vector2 direction);

    World& world;
    float scale = 1;
    int height = 0;
    bool mouseDown = false;
    FingerPointers fingers;
    bool left = false, right = false, up = false, down = false;
    bool steering = false;
    Vector2 steerFrom{0}, steerAt{0};
    Ref<DragController> knob;
};
