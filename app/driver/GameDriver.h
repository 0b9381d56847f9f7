#pragma once
// Plays the game as a player's finger would: presses, drags and releases through the UI event
// system, on the joystick and on named controls. Tests, benchmarks and the automation script
// drive the game through it, so whatever covers a control takes the press, as it would a finger.
// It reads the scene to decide where to press, never to change it.

#include "platform/scene/All.h"

class DragController;
class FramePlayer;

#include <string>
#include <string_view>
#include <vector>

class GameDriver {
public:
    // With a player, each frame is played on it (the desktop's window) instead of stepped here.
    explicit GameDriver(World& world, double frameSeconds = 1.0 / 60.0, FramePlayer* player = nullptr);

    // Boots on "Load" and runs until "Tutorial" has run its first frames; false if it never came.
    bool Boot(int maxFrames = 1200);
    // Only loads "Load": the one frame that makes it the active scene.
    void Start();

    void Frame();
    void Frames(int count);
    void Seconds(double seconds);                 // whole frames of real time
    // The player can play no more frames (its window was closed); frames asked for then do nothing.
    bool closed() const { return stopped; }

    // Presses the joystick's knob where it rests and drags it by drag screen pixels; the press
    // is held (and may be dragged again) until Release.
    void Joystick(Vector2 drag);
    void Release();
    bool JoystickHeld() const { return held; }
    Vector2 JoystickHome() const;                 // where the knob rests, in screen pixels

    // Pointer input, like Joystick, Release and Click, is handed to the world: it reaches the game
    // at the Input phase of the next frame, as a front end's does.
    // pointerId: the mouse 0 (EventSystem::mousePointer), each finger its own.
    void PointerDown(Vector2 screen, int pointerId = 0);
    void PointerMove(Vector2 screen, int pointerId = 0);
    void PointerUp(Vector2 screen, int pointerId = 0);
    void PointerCancel(int pointerId = 0);

    // A press and release at the centre of the one active object whose name, or whose path's
    // ending ("1/GetCoin"), matches. False with the reason (the candidates when none or several).
    // "NAME#K" picks the K-th of several matches, in the order the reason lists them: the
    // tree's, as `tree` prints it (the event strip's buttons top to bottom).
    bool Click(std::string_view nameOrPath, std::string* error = nullptr);
    GameObject* FindActive(std::string_view nameOrPath, std::string* error = nullptr) const {
        return FindOne(nameOrPath, false, error);
    }
    // The same among inactive objects too; an active match wins over inactive ones.
    GameObject* FindOne(std::string_view nameOrPath, bool includeInactive, std::string* error = nullptr) const;
    static std::string PathOf(const GameObject& object);
    static bool PathEndsWith(const GameObject& object, std::string_view nameOrPath);
    // A name or path in quotes for a message, cut after quotedMost bytes.
    static std::string Quote(std::string_view text);
    static constexpr size_t quotedMost = 200;

    World& world;
    const double frameSeconds;

private:
    // The name without a trailing "#K" (K from 1), and K; 0 when there is none.
    static std::string_view SplitPick(std::string_view nameOrPath, int& pick);
    void InTreeOrder(std::vector<GameObject*>& objects) const;

    FramePlayer* player;
    bool stopped = false;
    bool held = false;
    mutable Ref<DragController> knob;         // the joystick's knob, once found
    mutable std::vector<Transform*> scratch;
};
