/*
 * Turns SDL events into pointer events for the UI, moves of the dialog focus and a simulated drag
 * of the joystick knob. Handle takes events as they arrive and keeps what is held; BeforeFrame,
 * run after the events and before the steps, turns held keys and the stick into that drag. The
 * mouse and the drag share the event system's default pointer, so a mouse press is ignored while
 * steering, and a held mouse button or finger ends the steering.
 */
#include "app/DesktopInput.h"

#include "game/player/DragController.h"
#include "platform/device/Application.h"
#include "platform/ui/EventSystem.h"

#include <cmath>

namespace {

// Measured on the stick's length, not per axis: (0.2, 0.1) is ignored, while (0.2, 0.2), about
// 0.28 long, counts in full.
constexpr float stickDeadZone = 0.25f;

bool Held(const Uint8* keys, SDL_Scancode a, SDL_Scancode b) { return keys[a] || keys[b]; }

}  // namespace

DesktopInput::DesktopInput(World& w) : world(w), dialogFocus(w.Get<KeyboardFocus>()) {
    // Stops at the first gamepad that opens; only one is used at a time.
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) OpenController(i);
}

DesktopInput::~DesktopInput() {
    if (controller) SDL_GameControllerClose(controller);
}

void DesktopInput::OpenController(int index) {
    // Also called when a device is plugged in, so a second gamepad is ignored while one is open.
    if (controller || !SDL_IsGameController(index)) return;
    controller = SDL_GameControllerOpen(index);
}

void DesktopInput::Handle(const SDL_Event& e, float pixelsPerPoint, int height) {
    EventSystem& events = world.Get<EventSystem>();
    // Window units, y down, into drawable pixels, y up.
    const auto mouseAt = [&](int x, int y) {
        // At 2 pixels per unit and a height of 1200, the mouse at (100, 50) becomes (200, 1100).
        return Vector2(float(x) * pixelsPerPoint, float(height) - float(y) * pixelsPerPoint);
    };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events; skipping those keeps a finger from counting
        // twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || steering) break;
        mouseDown = true;
        events.Hand(PointerAction::Down, mouseAt(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown) events.Hand(PointerAction::Move, mouseAt(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        // A release without a press handed on before it, such as one cancelled by LoseFocus, is
        // dropped.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
        mouseDown = false;
        events.Hand(PointerAction::Up, mouseAt(e.button.x, e.button.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Touch coordinates are shares of the window, y down.
        int w = 0, h = height;
        if (SDL_Window* window = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GL_GetDrawableSize(window, &w, &h);
        // On a 1000 by 800 drawable, a touch at (0.25, 0.25) becomes (250, 600).
        const Vector2 point(e.tfinger.x * float(w), (1 - e.tfinger.y) * float(h));
        if (e.type == SDL_FINGERDOWN) {
            if (steering) break;
            // A pointer of 0 means none was given to this finger, and then no event is handed on.
            if (const int pointer = fingers.Press(e.tfinger.fingerId)) events.Hand(PointerAction::Down, point, pointer);
        } else if (e.type == SDL_FINGERMOTION) {
            if (const int pointer = fingers.Held(e.tfinger.fingerId)) events.Hand(PointerAction::Move, point, pointer);
        } else if (const int pointer = fingers.Lift(e.tfinger.fingerId)) {
            events.Hand(PointerAction::Up, point, pointer);
        }
        break;
    }
    case SDL_KEYDOWN: {
        const SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
            // Without the repeat check a held Escape would close one dialog after another and then
            // ask to leave.
            if (!e.key.repeat) Back();
            break;
        }
        // What the last frame showed may have changed since (an ad opened during its step).
        if (!dialogFocus.Refresh()) break;
        // Under a dialog the hero may walk away from, the arrows keep steering.
        const bool arrows = dialogFocus.modal();
        const bool back = (arrows && (key == SDLK_UP || key == SDLK_LEFT)) ||
                          (key == SDLK_TAB && (e.key.keysym.mod & KMOD_SHIFT));
        // Repeats are let through here, so a held key keeps moving the focus; pressing a control
        // takes a fresh key press.
        if (back) dialogFocus.Step(-1);
        else if ((arrows && (key == SDLK_DOWN || key == SDLK_RIGHT)) || key == SDLK_TAB) dialogFocus.Step(1);
        else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE) && !e.key.repeat)
            dialogFocus.Press();
        break;
    }
    case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // On removal the event carries the instance id, not the device index it has on arrival, so
        // it is compared with the open gamepad's own id.
        if (controller && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == e.cdevice.which) {
            SDL_GameControllerClose(controller);
            controller = nullptr;
            // An unplugged stick sends no more motion, so its last push would otherwise go on
            // steering.
            stick = Vector2(0);
        }
        break;
    case SDL_CONTROLLERAXISMOTION: {
        const float value = float(e.caxis.value) / 32767.0f;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick.x = value;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick.y = -value;  // the stick's y grows downwards
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
        // The result is not used, unlike for keys, because Back has to run with no dialog open
        // too.
        dialogFocus.Refresh();
        switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: Back(); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: dialogFocus.Step(-1); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: dialogFocus.Step(1); break;
        case SDL_CONTROLLER_BUTTON_A:
            dialogFocus.Press();
            break;
        }
        break;
    }
}

// Only raises the flag; Desktop turns it into a quit after its event loop.
void DesktopInput::Back() {
    if (dialogFocus.Back() == KeyboardFocus::BackOutcome::NothingOpen && world.Get<Application>().backButtonLeavesApp)
        leaveRequested = true;
}

// Opposite keys cancel out. Right and up together give (1, 1), scaled to about (0.71, 0.71), while
// a half-pushed stick keeps its length of 0.5.
Vector2 DesktopInput::Direction() const {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    Vector2 d(0);
    if (!dialogFocus.active() || !dialogFocus.modal()) {
        // With a modal dialog shown, the arrows move the focus instead.
        if (Held(keys, SDL_SCANCODE_LEFT, SDL_SCANCODE_A)) d.x -= 1;
        if (Held(keys, SDL_SCANCODE_RIGHT, SDL_SCANCODE_D)) d.x += 1;
        if (Held(keys, SDL_SCANCODE_UP, SDL_SCANCODE_W)) d.y += 1;
        if (Held(keys, SDL_SCANCODE_DOWN, SDL_SCANCODE_S)) d.y -= 1;
        if (glm::length(stick) > stickDeadZone) d += stick;
    }
    const float length = glm::length(d);
    return length > 1 ? d / length : d;
}

void DesktopInput::BeforeFrame() {
    // Direction reads the dialog state, so it has to be brought up to date first.
    dialogFocus.Refresh();
    Steer(mouseDown || fingers.any() ? Vector2(0) : Direction());
}

// A held direction presses the knob where it rests and drags it that way, as a thumb would.
void DesktopInput::Steer(Vector2 direction) {
    EventSystem& events = world.Get<EventSystem>();
    const bool wanted = glm::length(direction) > 0.01f;
    if (!wanted) {
        // The knob is released where the last Move left it.
        if (steering) events.Hand(PointerAction::Up, steerAt);
        steering = false;
        return;
    }
    if (!knob) knob = world.FindObjectOfType<DragController>();
    DragController* k = knob.Get();
    if (!k || !k->isActiveAndEnabled()) return;
    if (!steering) {
        // The resting place is remembered once per drag, since the knob itself may move with the
        // pointer and each later target is measured from here.
        steerFrom = Vector2(k->transform()->position());
        steerAt = steerFrom;
        events.Hand(PointerAction::Down, steerFrom);
        steering = true;
    }
    // Never so small a push that it stays under the drag threshold.
    const float reach = std::max(k->maxRadius, events.pixelDragThreshold * 2);
    // With a reach of 100 pixels, a push of 0.3 is raised to 0.35 and lands 35 pixels away; a full
    // push lands at 100. Directions near zero have already returned above, so normalize has a
    // length to divide by.
    const float strength = std::max(glm::length(direction), 0.35f);
    steerAt = steerFrom + glm::normalize(direction) * strength * reach;
    events.Hand(PointerAction::Move, steerAt);
}

void DesktopInput::LoseFocus() {
    EventSystem& events = world.Get<EventSystem>();
    // One Cancel serves both, as the mouse and the steering use the same pointer; each finger has
    // its own and is cancelled separately.
    if (mouseDown || steering) events.Hand(PointerAction::Cancel);
    fingers.LiftAll([&](int pointer) { events.Hand(PointerAction::Cancel, {}, pointer); });
    mouseDown = steering = false;
    // The stick counts again only once it reports a new movement.
    stick = Vector2(0);
}
