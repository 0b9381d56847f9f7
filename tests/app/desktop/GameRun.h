#pragma once
// The game program run as a player's shell runs it, in a folder of its own, with what it wrote
// on standard output and error kept apart for checks.

#include <string>
#include <vector>

struct GameRun {
    int status = -1;    // the program's exit code; -1 when it did not exit by itself
    std::string out, err;
};

struct GameCommand {
    std::string folder;         // made if missing; the program runs in it
    std::string arguments;
    // What `env` is given before the program; wrapper: a command it runs under (xvfb-run ...).
    std::string environment = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
    std::string wrapper;
};

GameRun RunGame(const GameCommand& command);
// xvfb-run with a 1280 x 720 screen, searching for a free display from a number of this process's
// own: xvfb-run -a alone races every other run on the machine for the first free one.
std::string XvfbRun();
// Side by side, each in its own folder; the runs in the same order.
std::vector<GameRun> RunGames(const std::vector<GameCommand>& commands);
