#pragma once
// The game program started as a shell starts it, its exit status and both output streams kept.

#include <string>

struct GameRun {
    int status = -1;  // the exit status; -1 when it did not exit by itself
    std::string out, err;
};

// From `folder`, with the environment changed as env(1) takes it ("-u DISPLAY SDL_AUDIODRIVER=dummy").
// A run still going after a minute is killed, so a hang fails the test instead of stopping the suite.
GameRun RunGame(const std::string& program, const std::string& arguments, const std::string& environment,
                const std::string& folder);

// The text with single quotes around it, for a command line.
std::string Quoted(const std::string& text);
