// The options that let the game play itself or run a script from the first frame.

#include "app/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ParsedOptions Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "smashfield");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    return ParseOptions(int(argv.size()), argv.data());
}

TEST(AutoplayOptions, AutoplayIsPlainUnlessFairAndPlaysHeadless) {
    const struct {
        std::vector<std::string> args;
        const char* mode;
        AdsMode ads;
    } cases[] = {
        {{"--autoplay"}, "plain", AdsMode::Fill},
        {{"--autoplay", "--seed", "4"}, "plain", AdsMode::Fill},
        {{"--autoplay", "fair"}, "fair", AdsMode::NoFill},
        {{"--autoplay=plain", "--ads", "offline"}, "plain", AdsMode::Offline},
        {{"--seed", "4"}, "", AdsMode::Fill},
    };
    for (const auto& c : cases) {
        const ParsedOptions parsed = Parse(c.args);
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->autoplay, c.mode) << c.args[0];
        EXPECT_EQ(AdsModeFor(*parsed.options), c.ads) << c.args[0];
        EXPECT_EQ(parsed.options->headless, !parsed.options->autoplay.empty()) << c.args[0];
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
    };
    for (const auto& c : cases) {
        const ParsedOptions parsed = Parse(c.args);
        EXPECT_FALSE(parsed.options) << c.error;
        EXPECT_NE(parsed.exitCode, 0) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
    const ParsedOptions early = Parse({"--headless", "--script", "x.script", "--script-at-start"});
    ASSERT_TRUE(early.options) << early.error;
    EXPECT_TRUE(early.options->scriptAtStart);
}

}  // namespace
