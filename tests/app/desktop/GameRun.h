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

// xvfb-run with a screen of that size, on a server number of this process's own: two test programs
// starting X servers at once would otherwise both take the first free number, and one would fail.
std::string XvfbWrapper(const std::string& screen = "1280x720x24");

GameRun RunGame(const GameCommand& command);
// Side by side, each in its own folder; the runs in the same order.
std::vector<GameRun> RunGames(const std::vector<GameCommand>& commands);
