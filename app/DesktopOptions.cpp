/*
 * Adds the window's options to a CLI::App, bound by reference to a DesktopOptions that must
 * outlive the parse. ParseWindowSize vets --window, while validators vet --after and --font during
 * parsing. A refused value raises a CLI11 parse error, so no later code sees it.
 */
#include "app/DesktopOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>

// The text is split at the first x or X, and each half must be a whole number by itself.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [wEnd, wError] = std::from_chars(begin, begin + x, w);
    auto [hEnd, hError] = std::from_chars(begin + x + 1, end, h);
    // from_chars stops at a stray character without an error, so the end pointers are compared
    // too: "12a0x720" reads 12 and stops on the a. A missing side, as in "x720", is an error.
    if (wError != std::errc() || hError != std::errc() || wEnd != begin + x || hEnd != end) return false;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    // Written only after every check, so a refused text leaves the caller's size as it was.
    width = w;
    height = h;
    return true;
}

void AddDesktopOptions(CLI::App& app, DesktopOptions& options) {
    app.add_flag("--fullscreen", options.fullscreen, "Desktop: fill the screen");
    app.add_option_function<std::string>(
           "--window",
           [&options](const std::string& text) {
               if (!ParseWindowSize(text, options.width, options.height))
                   throw CLI::ValidationError("--window", "'" + text + "' is not a size such as 1280x720 (64 to 16384 a side)");
           },
           "Window size (default 1280x720); a portrait size such as 720x1280 shows the phone layout; headless, "
           "the screen's size (default 720x1280)")
        ->type_name("WxH");
    app.add_option("--screenshot", options.screenshot,
                   "Desktop: play --after seconds in frames of 1/60 s, write a PNG of the window, quit")
        ->type_name("FILE");
    app.add_option("--after", options.after, "Desktop: seconds of play before --screenshot (default 3)")
        ->type_name("SECONDS")
        ->check(CLI::Validator(
            [](const std::string& text) {
                double seconds = 0;
                const bool number = CLI::detail::lexical_cast(text, seconds);
                // NaN fails the comparison with 0, and infinity fails isfinite. CLI11 takes an
                // empty text from a validator as a pass.
                return number && seconds >= 0 && std::isfinite(seconds)
                           ? std::string()
                           : "should be a number of seconds, 0 or more, not '" + text + "'";
            },
            ""));
    app.add_option("--font", options.font,
                   "Desktop: a font file to draw texts with instead of the Chinese font fontconfig finds "
                   "(fonts-wqy-microhei by default; without one the window says so)")
        ->type_name("FILE")
        ->check(CLI::Validator(CLI::ExistingFile).description(""));
}
