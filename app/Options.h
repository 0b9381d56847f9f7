#pragma once
// The command line of the game, parsed in one place.

#include "app/DesktopOptions.h"

#include <cstdint>
#include <optional>
#include <string>

struct Options {
    std::string dataDir; // the player's data folder (stores)
    uint64_t seed = 0;   // 0: a fresh seed each run
    bool headless = false;      // no window: frames of 1/60 s as fast as they run
    DesktopOptions desktop;
    int frames = 600;           // headless: frames of 1/60 s to run
    std::string systemLanguage; // empty: the device's own ("ChineseTraditional", "English", ...)
    std::string contentDir;     // empty: the content/ folder of the source tree built from
    std::string culture;        // empty: the device's own ("en-US", "zh-CN", "zh-TW", ...)
    std::string clock;          // empty: the system's; else the local time at start, "2026-12-22T20:00:00"
};

// Parses argv; gives no value when the program should exit (help shown, or a bad option
// reported), with the exit code in exitCode.
std::optional<Options> ParseOptions(int argc, char** argv, int& exitCode);
std::string DefaultDataDir();
