/*
 * Turns touches, the mouse and held keys into pointer events for the world's EventSystem. Fingers
 * have pointer numbers of their own, while the mouse and key steering share the default pointer,
 * so one is refused while the other is active. Key only records what is held; BeforeFrame turns
 * that into a drag of the knob through Steer.
 */
#include "app/web/WebInput.h"

#include "game/player/DragController.h"
#include "platform/ui/EventSystem.h"

#include <cstring>

void WebInput::TouchStart(int id, Vector2 css) {
    // A finger refused here is never registered, so its later moves and its end find no pointer
    // and are dropped too.
    if (steering) return;
    if (const int pointer = fingers.Press(id)) world.Get<EventSystem>().PointerDown(ToScreen(css), pointer);
}

void WebInput::TouchMove(int id, Vector2 css) {
    if (const int pointer = fingers.Held(id)) world.Get<EventSystem>().PointerMove(ToScreen(css), pointer);
}

void WebInput::TouchEnd(int id, Vector2 css, bool cancelled) {
    const int pointer = fingers.Lift(id);
    if (!pointer) return;
    if (cancelled) world.Get<EventSystem>().PointerCancel(pointer);
    else world.Get<EventSystem>().PointerUp(ToScreen(css), pointer);
}

void WebInput::MouseDown(Vector2 css) {
    if (fingers.any() || mouseDown || steering) return;
    mouseDown = true;
    world.Get<EventSystem>().PointerDown(ToScreen(css));
}

void WebInput::MouseMove(Vector2 css) {
    if (mouseDown) world.Get<EventSystem>().PointerMove(ToScreen(css));
}

void WebInput::MouseUp(Vector2 css) {
    // Releases are heard window-wide, so one may come without a press the game accepted.
    if (!mouseDown) return;
    mouseDown = false;
    world.Get<EventSystem>().PointerUp(ToScreen(css));
}

void WebInput::Key(const char* code, bool pressed) {
    const auto is = [&](const char* a, const char* b) { return !std::strcmp(code, a) || !std::strcmp(code, b); };
    if (is("ArrowLeft", "KeyA")) left = pressed;
    if (is("ArrowRight", "KeyD")) right = pressed;
    if (is("ArrowUp", "KeyW")) up = pressed;
    if (is("ArrowDown", "KeyS")) down = pressed;
}

void WebInput::BeforeFrame() {
    Vector2 d(float(right) - float(left), float(up) - float(down));
    // Opposite keys cancel out. Right and up give (1, 1), of length 1.41, cut to about (0.71,
    // 0.71) so that diagonals pull no harder.
    if (glm::length(d) > 1) d = glm::normalize(d);
    Steer(mouseDown || fingers.any() ? Vector2(0) : d);
}

// A held direction presses the knob where it rests and drags it that way, as a thumb would.
void WebInput::Steer(Vector2 direction) {
    EventSystem& events = world.Get<EventSystem>();
    // Also keeps a zero vector from being normalized below.
    if (glm::length(direction) <= 0.01f) {
        if (steering) events.PointerUp(steerAt);
        steering = false;
        return;
    }
    if (!knob) knob = world.FindObjectOfType<DragController>();
    DragController* k = knob.Get();
    if (!k || !k->isActiveAndEnabled()) return;
    if (!steering) {
        steerFrom = Vector2(k->transform()->position());
        steerAt = steerFrom;
        events.PointerDown(steerFrom);
        steering = true;
    }
    // The drag reaches at least twice the drag threshold, so it counts as one even on a small
    // knob: radius 15 and threshold 10 give 20. It is measured from the fixed press point, so
    // repeated frames do not add up.
    const float reach = std::max(k->maxRadius, events.pixelDragThreshold * 2);
    steerAt = steerFrom + glm::normalize(direction) * reach;
    events.PointerMove(steerAt);
}

void WebInput::LoseFocus() {
    EventSystem& events = world.Get<EventSystem>();
    // One cancel is enough for mouse and steering, as they share a pointer.
    if (mouseDown || steering) events.PointerCancel();
    fingers.LiftAll([&](int pointer) { events.PointerCancel(pointer); });
    mouseDown = steering = false;
    left = right = up = down = false;
}
