#include "app/Options.h"

#include "platform/locale/DateTimeForm.h"
#include "platform/locale/LocalDateTime.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <random>

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/smashfield";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/smashfield";
    return "smashfield-data";
}

std::optional<Options> ParseOptions(int argc, char** argv, int& exitCode) {
    Options options;
    options.dataDir = DefaultDataDir();
    CLI::App app{"Smashfield: break, collect, upgrade."};
    app.add_option("--data-dir", options.dataDir, "Folder of the save and preference stores")->capture_default_str();
    app.add_option("--seed", options.seed, "Seed of the random source; the same seed replays the same run");
    app.add_flag("--headless", options.headless, "Run without a window, sound or input");
    AddDesktopOptions(app, options.desktop);
    app.add_option("--frames", options.frames, "Headless: number of 1/60 s frames to run")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--system-language", options.systemLanguage,
                   "Pretend the device is set to this language (ChineseSimplified, ChineseTraditional, English, ...)");
    app.add_option("--content-dir", options.contentDir, "Folder of the game's data files (levels, texts, controllers)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--culture", options.culture, "Pretend the device's culture is this one (en-US, zh-CN, zh-TW, de-DE, ...)")
        ->check(CLI::Validator(
            [](const std::string& name) { return DateTimeForm::IsKnown(name) ? "" : "unknown culture: " + name; },
            "CULTURE"));
    app.add_option("--clock", options.clock,
                   "Local date and time at start (2026-12-22T20:00:00), then running with the game's real time")
        ->check(CLI::Validator(
            [](const std::string& text) {
                return LocalDateTime::FromIso(text) ? "" : "not a date and time like 2026-12-22T20:00:00: " + text;
            },
            "ISO-DATETIME"));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = app.exit(e);
        return std::nullopt;
    }
    if (options.seed == 0) options.seed = std::random_device{}() | 1;
    return options;
}
