#pragma once
// The command line of the game, parsed in one place. A malformed or out-of-range value is
// refused with one plain line; relative folders are taken from the caller's working folder.

#include "app/DesktopOptions.h"
#include "platform/ads/AdsMode.h"

#include <cstdint>
#include <optional>
#include <string>

struct Options {
    std::string dataDir;        // the player's data folder (stores), absolute
    uint64_t seed = 0;          // 0: a fresh seed each run
    bool headless = false;      // no window: frames of 1/60 s as fast as they run
    DesktopOptions desktop;     // the window; headless, the screen's size (720 x 1280 unless --window)
    int frames = 600;           // headless: frames of 1/60 s to run
    std::string systemLanguage; // empty: the device's own ("ChineseTraditional", "English", ...)
    std::string contentDir;     // absolute; empty: beside the installed executable, or the source tree
    std::string culture;        // empty: the device's own ("en-US", "zh-CN", "zh-TW", ...)
    std::string clock;          // empty: the system's; else the local time at start, "2026-12-22T20:00:00"
    std::optional<AdsMode> ads; // none: fill on the desktop, nofill headless (AdsModeFor)
    std::string level;          // absolute; empty: the shipped level
    std::string script;         // an automation script to play ("-": standard input); empty: none
    bool scriptAtStart = false; // the script runs from the first frame, on the loading scene, not from the level
    std::string autoplay;       // "fair" or "plain" (--autoplay alone): the game plays itself; empty: not
    std::optional<double> giveUpMinutes; // autoplay stops without the win after these game minutes; none: its own
    std::string record;         // absolute; the window's session input as a script; empty: last.script in dataDir
};

// How the simulated ads network answers in this run; a script or autoplay plays the same game in
// the window as headless.
inline AdsMode AdsModeFor(const Options& options) {
    // Plain autoplay watches ads now and then, so they fill unless told otherwise.
    if (options.autoplay == "plain") return options.ads.value_or(AdsMode::Fill);
    const bool played = options.headless || !options.script.empty() || !options.autoplay.empty();
    return options.ads.value_or(played ? AdsMode::NoFill : AdsMode::Fill);
}

struct ParsedOptions {
    std::optional<Options> options; // none when the program should exit at once
    int exitCode = 0;               // then: 0 after --help or --version, else 2 (a bad command line)
    std::string out;                // what to print on standard output (help, version)
    std::string error;              // one line for standard error
};

ParsedOptions ParseOptions(int argc, const char* const* argv);
std::string DefaultDataDir();
