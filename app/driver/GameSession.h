#pragma once
// One run of the game as a front end holds it: a world made from the run's options and booted on
// "Load", and the driver that plays it. Restart ends the world (its stores written out) and
// boots a fresh one on the same data folder, as a relaunch does. Given a frame player (the
// desktop's window), each world is shown on it from its boot to its end.

#include "app/driver/FramePlayer.h"
#include "app/driver/GameDriver.h"

#include <functional>
#include <memory>
#include <string>

class GameSession {
public:
    // prepare runs on every new world before it boots (device settings, content, clocks).
    GameSession(WorldOptions options, std::function<void(World&)> prepare, FramePlayer* player = nullptr);
    ~GameSession();

    bool Boot();                              // false when the level never came, or it cannot be shown
    // Only loads the first scene, so that its first frames can be driven; a restart then does the same.
    bool Start();
    bool Restart();
    // Why the world could not be shown on the player; empty when it was, or there is no player.
    const std::string& problem() const { return viewProblem; }
    FramePlayer* framePlayer() const { return view; }

    World& world() { return *current; }
    GameDriver& driver() { return *player; }

private:
    bool Show();                              // puts the world on the view, if there is one
    void Make();
    void End();

    WorldOptions options;
    std::function<void(World&)> prepare;
    std::unique_ptr<World> current;
    std::unique_ptr<GameDriver> player;
    bool fromFirstFrame = false;              // started by Start, not Boot
    FramePlayer* view;
    bool attached = false;                    // the current world is on the view
    std::string viewProblem;
};
