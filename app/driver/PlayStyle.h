#pragma once
// Three ways of playing the shipped level through a GameDriver, one frame at a time, so that a
// test or a benchmark can look at each frame:
// - Idle: no input at all.
// - Fight: walk to the nearest Money node and stay on it, hitting it while it breaks and comes back.
// - Roam: the joystick held, its heading changed every 2 s.

#include "app/driver/GameDriver.h"

#include <vector>

class Good;

enum class PlayStyle { Idle, Fight, Roam };

const char* NameOf(PlayStyle style);

class PlayStyleBot {
public:
    PlayStyleBot(GameDriver& driver, PlayStyle style) : driver(driver), style(style) {}

    // From a fresh boot: closes the story panel, waits out the fly-over and claims the day's sign-in.
    void Begin();
    // The input of the next frame, then the frame.
    void Frame();

private:
    void Fight();
    void Roam();

    GameDriver& driver;
    PlayStyle style;
    int frame = 0;
    float heading = 0;            // degrees, for roaming
    std::vector<Ref<Good>> nodes; // every resource node of the level, found once
};
