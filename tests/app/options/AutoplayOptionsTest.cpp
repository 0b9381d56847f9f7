// The options that let the game play itself or run a script from the first frame.

#include "app/Options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Puts a program name in front, where argv carries it. The pointers are taken only after the
// insert, which may move the strings, and they stay valid through the call because args is this
// function's own copy.
ParsedOptions Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "smashfield");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    return ParseOptions(int(argv.size()), argv.data());
}

TEST(AutoplayOptions, AutoplayIsPlainUnlessFairAndPlaysInTheWindowUnlessHeadless) {
    // Without --ads, the expected ads mode follows the way of playing: plain gives Fill, fair
    // gives NoFill. The row with "--ads offline" shows that an explicit choice overrides this, and
    // the last row that the mode stays empty without --autoplay.
    const struct {
        std::vector<std::string> args;
        const char* mode;
        AdsMode ads;
        bool headless;
        std::optional<double> giveUp;  // game minutes; none: autoplay's own bound
    } cases[] = {
        {{"--autoplay"}, "plain", AdsMode::Fill, false, {}},
        {{"--autoplay", "--seed", "4"}, "plain", AdsMode::Fill, false, {}},
        {{"--autoplay", "fair"}, "fair", AdsMode::NoFill, false, {}},
        {{"--autoplay", "fair", "--headless"}, "fair", AdsMode::NoFill, true, {}},
        {{"--autoplay=plain", "--ads", "offline"}, "plain", AdsMode::Offline, false, {}},
        {{"--headless", "--autoplay", "--give-up-after", "0.25"}, "plain", AdsMode::Fill, true, 0.25},
        {{"--autoplay", "fair", "--give-up-after", "45"}, "fair", AdsMode::NoFill, false, 45},
        {{"--seed", "4"}, "", AdsMode::Fill, false, {}},
    };
    for (const auto& c : cases) {
        const ParsedOptions parsed = Parse(c.args);
        // Stops the test here on a refused command line, as the checks below dereference options.
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->autoplay, c.mode) << c.args[0];
        EXPECT_EQ(AdsModeFor(*parsed.options), c.ads) << c.args[0];
        EXPECT_EQ(parsed.options->headless, c.headless) << c.args[0];
        EXPECT_EQ(parsed.options->giveUpMinutes, c.giveUp) << c.args[0];
    }
}

TEST(AutoplayOptions, ConflictsAreRefusedWithOneLine) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--autoplay", "unfair"}, "--autoplay: unfair not in {fair,plain} (see --help)"},
        {{"--autoplay", "--script", "x.script"}, "--autoplay and --script both play the game; give one of them"},
        {{"--script-at-start"}, "--script-at-start needs a --script to run"},
        {{"--give-up-after", "5"}, "--give-up-after bounds an --autoplay run; give --autoplay too"},
    };
    for (const auto& c : cases) {
        const ParsedOptions parsed = Parse(c.args);
        EXPECT_FALSE(parsed.options) << c.error;
        EXPECT_NE(parsed.exitCode, 0) << c.error;
        // The whole text is compared, so rewording a message in the parser means changing its row
        // here too.
        EXPECT_EQ(parsed.error, c.error);
    }
    // Beyond the bound, nothing or not a plain number: refused with the value, cut.
    const std::vector<std::string> refused = {"0", "0.0", "100000.5", "1e3", "-2", "abc", ".", "nan",
                                              std::string(100, '9')};
    // Both zeros fall on the excluded lower bound and 100000.5 lies just above the upper one,
    // while 1e3 is refused for its notation, though 1000 would be in range.
    for (const std::string& minutes : refused) {
        // Joined with "=", -2 arrives as part of the option and not as a separate argument that
        // starts with a dash.
        const ParsedOptions parsed = Parse({"--autoplay", "--give-up-after=" + minutes});
        EXPECT_FALSE(parsed.options) << minutes;
        EXPECT_EQ(parsed.exitCode, 2) << minutes;
        // The message repeats at most 40 characters of the value: the hundred nines come back as
        // forty, and shorter values whole.
        EXPECT_EQ(parsed.error, "--give-up-after should be a number of game minutes above 0 and at most 100000, "
                                "such as 0.5 or 20, not '" + minutes.substr(0, 40) + "'");
    }
    // The accepted counterpart of the lone --script-at-start refused above: with a --script beside
    // it, the flag is kept.
    const ParsedOptions early = Parse({"--headless", "--script", "x.script", "--script-at-start"});
    ASSERT_TRUE(early.options) << early.error;
    EXPECT_TRUE(early.options->scriptAtStart);
}

}  // namespace
