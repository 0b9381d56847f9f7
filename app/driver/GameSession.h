#pragma once
// One run of the game as a front end holds it: a world made from the run's options and booted on
// "Load", and the driver that plays it. Restart ends the world (its stores written out) and
// boots a fresh one on the same data folder, as a relaunch does.

#include "app/driver/GameDriver.h"

#include <functional>
#include <memory>

class GameSession {
public:
    // prepare runs on every new world before it boots (device settings, content, clocks).
    GameSession(WorldOptions options, std::function<void(World&)> prepare);
    ~GameSession();

    bool Boot();                              // false when the level never came
    // Only loads the first scene, so that its first frames can be driven; a restart then does the same.
    void Start();
    bool Restart();

    World& world() { return *current; }
    GameDriver& driver() { return *player; }

private:
    void Make();
    void End();

    WorldOptions options;
    std::function<void(World&)> prepare;
    std::unique_ptr<World> current;
    std::unique_ptr<GameDriver> player;
    bool fromFirstFrame = false;              // started by Start, not Boot
};
