/*
 * Turns the command line into checked Options, or into a text to print or an error with its exit
 * code. The options are declared first, bound to local variables that the parse fills in. Numbers
 * taken as text are converted next, and combinations of options are checked, with the first fault
 * ending the work. Only then are the defaults that depend on other options filled in and the paths
 * made absolute, so those steps can rely on valid input.
 */
#include "app/Options.h"

#include "app/HelpText.h"
#include "platform/base/Compat.h"
#include "platform/device/SystemLanguage.h"
#include "platform/locale/DateTimeForm.h"
#include "platform/locale/LocalDateTime.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <sstream>

#ifndef SMASH_VERSION
#define SMASH_VERSION "unknown"
#endif

namespace {

// The same status that the help text lists for a bad command line.
constexpr int usageError = 2;
constexpr double maxGiveUpMinutes = 100000;

// A whole number from 0 to max written in plain digits; the problem, or an empty text.
template <class T>
std::string ReadWhole(const std::string& option, const std::string& text, T& out) {
    const std::string range = "a whole number from 0 to " + std::to_string(std::numeric_limits<T>::max());
    // Tested before from_chars, which would take a minus sign for a signed type and stop quietly
    // at a stray character. "-5", "+5", "1e3" and an empty text are all refused here.
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) return option + " should be " + range + ", not '" + text + "'";
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Only digits are left by now, so the failure to expect is a number beyond what T holds, and
    // the message can say so.
    if (error == std::errc::result_out_of_range || end != text.data() + text.size())
        return option + " should be " + range + "; " + text + " is too large";
    return {};
}

// A number of minutes above 0 and at most most, such as 0.5 or 20; the problem, or an empty text.
std::string ReadMinutes(const std::string& option, const std::string& text, double most, double& out) {
    // The cast to int prints the limit as 100000; to_string of a double would add six decimals.
    const std::string range = "a number of game minutes above 0 and at most " + std::to_string(int(most)) +
                              ", such as 0.5 or 20";
    // from_chars also reads "inf", "nan", "1e3" and negative numbers as doubles; allowing only
    // digits and points keeps these out.
    const bool plain = !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end pointer catches a text such as "1.2.3", where reading stops at the second point.
    // Zero is refused, while the limit itself is accepted. The message quotes at most 40
    // characters of the text.
    if (!plain || error != std::errc() || end != text.data() + text.size() || !(out > 0) || out > most)
        return option + " should be " + range + ", not '" + text.substr(0, 40) + "'";
    return {};
}

// Resolves against the current folder and folds "." and ".." by text alone, so the path need not
// exist: "../a" in /home/x gives /home/a. If the current folder cannot be had, the text comes back
// unchanged.
std::string Absolute(const std::string& folder) {
    std::error_code error;
    const std::filesystem::path made = std::filesystem::absolute(folder, error);
    return error ? folder : made.lexically_normal().string();
}

}  // namespace

// A variable that is set but empty counts as unset. The last fallback is relative to the current
// folder until ParseOptions makes it absolute.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/smashfield";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/smashfield";
    return "smashfield-data";
}

// Prints nothing and never exits by itself: help and version texts come back in out, a fault in
// error with exitCode, and a good command line in options.
ParsedOptions ParseOptions(int argc, const char* const* argv) {
    ParsedOptions parsed;
    Options options;
    options.dataDir = DefaultDataDir();
    // Kept as text through the parse, so that ReadWhole and ReadMinutes decide what counts as a
    // number and word the refusal.
    std::string seed, frames, giveUp;
    CLI::App app{"Smashfield: break, collect, upgrade."};
    app.set_help_flag("-h,--help", "Print this help and exit");
    app.set_version_flag("--version", std::string("smashfield ") + SMASH_VERSION, "Print the version and exit");
    app.add_option("--data-dir", options.dataDir,
                   "Folder of the save and preference stores (default: $XDG_DATA_HOME/smashfield, else "
                   "~/.local/share/smashfield)")
        ->type_name("DIR");
    app.add_option("--seed", seed, "Seed of the random source, 0 to 18446744073709551615; the same seed replays the "
                                   "same run (0 or none: a fresh one)")
        ->type_name("N");
    app.add_flag("--headless", options.headless,
                 "Play without a window, sound or input: --frames frames of 1/60 s, or a --script");
    // HelpText lists options in the order they were added, so the place of this call is also the
    // place of the window's options in the help.
    AddDesktopOptions(app, options.desktop);
    app.add_option("--frames", frames, "Headless: frames of 1/60 s to play (default 600)")->type_name("N");
    app.add_option("--system-language", options.systemLanguage,
                   "Pretend the device is set to this language (ChineseSimplified, ChineseTraditional, English, ...)")
        ->type_name("NAME")
        ->check(CLI::Validator(
            [](const std::string& name) {
                if (SystemLanguage::IsKnown(name)) return std::string();
                std::string known;
                for (const std::string& each : SystemLanguage::Names()) known += (known.empty() ? "" : ", ") + each;
                return "unknown language " + name + "; the known ones: " + known;
            },
            ""));
    app.add_option("--content-dir", options.contentDir,
                   "Folder of the game's data files (default: share/smashfield beside the installed game, else "
                   "the source tree's content/)")
        ->type_name("DIR")
        ->check(CLI::Validator(CLI::ExistingDirectory).description(""));
    app.add_option("--culture", options.culture,
                   "Pretend the device's culture, for dates, is this one (en-US, zh-CN, zh-TW, de-DE, ...)")
        ->type_name("NAME")
        ->check(CLI::Validator(
            [](const std::string& name) { return DateTimeForm::IsKnown(name) ? "" : "unknown culture: " + name; },
            ""));
    app.add_option("--clock", options.clock,
                   "Local date and time at start, such as 2026-12-22T20:00:00, then running on with the game "
                   "(the time zone is the machine's or TZ)")
        ->type_name("DATETIME")
        ->check(CLI::Validator(
            [](const std::string& text) {
                return LocalDateTime::FromIso(text) ? "" : "not a date and time like 2026-12-22T20:00:00: " + text;
            },
            ""));
    app.add_option("--level", options.level,
                   "A level file to play instead of the shipped one (docs/level-format.md); one that cannot be "
                   "built stops the game")
        ->type_name("FILE")
        ->check(CLI::Validator(CLI::ExistingFile).description(""));
    app.add_option("--script", options.script,
                   "Play an automation script, one command a line ('-' reads standard input; docs/automation.md): "
                   "in the window at its real pace, or headless")
        ->type_name("FILE");
    app.add_option("--record", options.record,
                   "Desktop: write the session's input as a script that replays it headless (default: last.script "
                   "in the data folder; docs/automation.md)")
        ->type_name("FILE");
    app.add_flag("--script-at-start", options.scriptAtStart,
                 "Run the --script from the first frame, on the loading scene, instead of once the level is up");
    // The mode may be left out, so a bare --autoplay can leave this text empty; it is set to
    // "plain" after the checks.
    app.add_option("--autoplay", options.autoplay,
                   "Play the game from its save to the win through its input, in the window at its real pace or "
                   "--headless, printing a line a game minute; MODE plain (the default) also takes events, blind "
                   "boxes and ads now and then, fair none of them")
        ->type_name("[MODE]")
        ->expected(0, 1)
        ->default_str("plain")
        ->check(CLI::Validator(CLI::IsMember({"fair", "plain"})).description(""));
    app.add_option("--give-up-after", giveUp,
                   "Autoplay: game minutes without the win after which it stops with status 1 (default 90)")
        ->type_name("MINUTES");
    // Stays empty when --ads is not given, and options.ads then keeps its initial value.
    std::string ads;
    app.add_option("--ads", ads,
                   "How the simulated ads network answers: fill (ads load 2 s after they are asked for), nofill "
                   "(loads fail) or offline (loads fail, no network); fill on the desktop and for plain --autoplay, "
                   "nofill headless, for a script and for --autoplay fair")
        ->type_name("MODE")
        ->check(CLI::IsMember({"fill", "nofill", "offline"}));
    // CLI11 derives its help and version exceptions from ParseError, so they must be caught before
    // it; otherwise --help would end as a usage error.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        parsed.out = HelpText(app);
        return parsed;
    } catch (const CLI::CallForVersion&) {
        parsed.out = std::string("smashfield ") + SMASH_VERSION + "\n";
        return parsed;
    } catch (const CLI::ParseError& e) {
        parsed.exitCode = usageError;
        parsed.error = std::string(e.what()) + " (see --help)";
        return parsed;
    }
    std::string problem;
    // count tells an option given with an empty text from one not given, so an empty --seed is
    // refused instead of ignored. Each later check runs only while problem is empty, so the order
    // here decides which fault is reported.
    if (app.count("--seed")) problem = ReadWhole("--seed", seed, options.seed);
    if (problem.empty() && app.count("--frames")) problem = ReadWhole("--frames", frames, options.frames);
    // DefaultDataDir never returns an empty text, so an empty folder here came from the command
    // line.
    if (problem.empty() && options.dataDir.empty())
        problem = "--data-dir should name a folder, not an empty text (the saves would go nowhere)";
    if (problem.empty() && app.count("--content-dir") && options.contentDir.empty())
        problem = "--content-dir should name a folder, not an empty text";
    // emplace creates the number that ReadMinutes writes into. Without the option the optional
    // stays empty, and PlayAutoplay uses Autoplay::giveUpMinutes.
    if (problem.empty() && app.count("--give-up-after"))
        problem = ReadMinutes("--give-up-after", giveUp, maxGiveUpMinutes, options.giveUpMinutes.emplace());
    if (problem.empty() && app.count("--give-up-after") && !app.count("--autoplay"))
        problem = "--give-up-after bounds an --autoplay run; give --autoplay too";
    if (problem.empty() && options.scriptAtStart && options.script.empty())
        problem = "--script-at-start needs a --script to run";
    // Asks count and not the mode's text, which a bare --autoplay can leave empty.
    if (problem.empty() && app.count("--autoplay") && !options.script.empty())
        problem = "--autoplay and --script both play the game; give one of them";
    if (problem.empty() && app.count("--record") && (options.headless || app.count("--script") || app.count("--autoplay")))
        problem = "--record writes down the input of a session in the window; a headless or scripted run has no "
                  "player's input to write";
    // RunDesktopGame reads an empty record path as "not given" and would write last.script
    // instead.
    if (problem.empty() && app.count("--record") && options.record.empty())
        problem = "--record should name a file, not an empty text";
    if (problem.empty() && app.count("--script") && app.count("--screenshot"))
        problem = "--screenshot does not go with --script: the script takes its pictures with its screenshot command";
    if (!problem.empty()) {
        parsed.exitCode = usageError;
        parsed.error = problem;
        return parsed;
    }
    if (!ads.empty()) options.ads = ParseAdsMode(ads);
    if (app.count("--autoplay") && options.autoplay.empty()) options.autoplay = "plain";
    // Headless runs play on a portrait phone's screen unless told otherwise.
    if (options.headless && !app.count("--window")) options.desktop.width = 720, options.desktop.height = 1280;
    // Fixed to the starting folder, so the path that ReplayOptions writes into a replay's command
    // line holds from any other folder.
    if (!options.level.empty()) options.level = Absolute(options.level);
    // RunScript knows standard input by the exact text "-", which Absolute would turn into a file
    // of that name.
    if (!options.script.empty() && options.script != "-") options.script = Absolute(options.script);
    if (!options.record.empty()) options.record = Absolute(options.record);
    // Zero asks for a fresh seed, so the drawn one must not be zero itself: setting the lowest bit
    // turns 0 into 1 and 6 into 7. It is drawn here, once, so that every world of the run, the log
    // and the replay line share the same number.
    if (options.seed == 0) options.seed = std::random_device{}() | 1;
    options.dataDir = Absolute(options.dataDir);
    if (!options.contentDir.empty()) options.contentDir = Absolute(options.contentDir);
    parsed.options = std::move(options);
    return parsed;
}
