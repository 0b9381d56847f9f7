/*
 * Runs command lines through ParseOptions and checks the three kinds of outcome. A refused line
 * gives no options, exit code 2 and one exact message in error; an accepted one gives filled
 * options; --version and --help give exit code 0 and their text in out. The Parse helper stands in
 * for main's arguments, and tables of cases drive the longer tests. AdsModeFor is then asked what
 * the accepted options mean for ads.
 */
#include "app/Options.h"
#include "platform/device/SystemLanguage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Takes the arguments by value so that it can put the program name in front, where ParseOptions
// gets it as argv[0].
ParsedOptions Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "smashfield");
    std::vector<const char*> argv;
    // The pointers lead into the strings of args, so they are taken only after the insert, which
    // may move those strings, and args must not change until ParseOptions returns.
    for (const std::string& a : args) argv.push_back(a.c_str());
    return ParseOptions(int(argv.size()), argv.data());
}

TEST(OptionsTest, BadValuesAreRefusedWithOnePlainLine) {
    // The messages are compared whole, so a change of wording in the parser has to be made here
    // too. The number cases sit on the edges of the ranges: 18446744073709551616 is one more than
    // an unsigned 64-bit number holds, and 2147483648 one more than a signed 32-bit one. Both get
    // "is too large", while text that is no whole number, or has a minus sign, gets "not '...'".
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--seed", "-1"}, "--seed should be a whole number from 0 to 18446744073709551615, not '-1'"},
        {{"--seed", "18446744073709551616"},
         "--seed should be a whole number from 0 to 18446744073709551615; 18446744073709551616 is too large"},
        {{"--seed", "12abc"}, "--seed should be a whole number from 0 to 18446744073709551615, not '12abc'"},
        {{"--seed", ""}, "--seed should be a whole number from 0 to 18446744073709551615, not ''"},
        {{"--frames", "abc"}, "--frames should be a whole number from 0 to 2147483647, not 'abc'"},
        {{"--frames", "-5"}, "--frames should be a whole number from 0 to 2147483647, not '-5'"},
        {{"--frames", "2147483648"}, "--frames should be a whole number from 0 to 2147483647; 2147483648 is too large"},
        {{"--data-dir", ""}, "--data-dir should name a folder, not an empty text (the saves would go nowhere)"},
        {{"--content-dir", "/no/such/folder"}, "--content-dir: Directory does not exist: /no/such/folder (see --help)"},
        {{"--bogus"}, "The following argument was not expected: --bogus (see --help)"},
        {{"--script", "play.script", "--screenshot", "a.png"},
         "--screenshot does not go with --script: the script takes its pictures with its screenshot command"},
        {{"--level"}, "--level: 1 required FILE missing (see --help)"},
        {{"--record", ""}, "--record should name a file, not an empty text"},
        {{"--record", "a.script", "--headless"}, "--record writes down the input of a session in the window; a "
                                                  "headless or scripted run has no player's input to write"},
        {{"--record", "a.script", "--script", "b.script"}, "--record writes down the input of a session in the "
                                                            "window; a headless or scripted run has no player's input "
                                                            "to write"},
        {{"--level", "/no/such/level.json"}, "--level: File does not exist: /no/such/level.json (see --help)"},
        {{"--window", "10x10"}, "--window: '10x10' is not a size such as 1280x720 (64 to 16384 a side) (see --help)"},
        {{"--after", "-1"}, "--after: should be a number of seconds, 0 or more, not '-1' (see --help)"},
        {{"--after", "soon"}, "--after: should be a number of seconds, 0 or more, not 'soon' (see --help)"},
        {{"--ads", "sometimes"}, "--ads: sometimes not in {fill,nofill,offline} (see --help)"},
        {{"--culture", "xx-Nowhere"}, "--culture: unknown culture: xx-Nowhere (see --help)"},
        {{"--clock", "yesterday"}, "--clock: not a date and time like 2026-12-22T20:00:00: yesterday (see --help)"},
        {{"--headless", "--frames"}, "--frames: 1 required N missing (see --help)"},
    };
    for (const auto& c : cases) {
        const ParsedOptions parsed = Parse(c.args);
        EXPECT_FALSE(parsed.options) << c.error;
        EXPECT_EQ(parsed.exitCode, 2) << c.error << ": a bad command line";
        EXPECT_EQ(parsed.error, c.error);
        // Nothing may go to out as well: the complaint is carried by error alone.
        EXPECT_TRUE(parsed.out.empty()) << c.error;
    }
}

TEST(OptionsTest, AnUnknownSystemLanguageIsRefusedWithTheKnownOnes) {
    // Built up by the loop over the accepted names and then used in the message expected for the
    // refused ones, so the parser has to list the languages in the order of
    // SystemLanguage::Names().
    std::string known;
    for (const std::string& name : SystemLanguage::Names()) {
        const ParsedOptions parsed = Parse({"--system-language", name});
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->systemLanguage, name);
        known += (known.empty() ? "" : ", ") + name;
    }
    // "english" is here because names are matched with their case, and the empty text because it
    // must be refused like any other unknown name.
    for (const char* name : {"Klingon", "english", ""}) {
        const ParsedOptions parsed = Parse({"--system-language", name});
        EXPECT_FALSE(parsed.options) << name;
        EXPECT_EQ(parsed.exitCode, 2) << name;
        EXPECT_EQ(parsed.error, "--system-language: unknown language " + std::string(name) + "; the known ones: " + known +
                                    " (see --help)");
    }
}

TEST(OptionsTest, GoodValuesAreTakenAndFoldersMadeAbsoluteFromTheCallersFolder) {
    // The seed is the largest allowed and the frame count the smallest, so both ends of the ranges
    // are shown to be included.
    const ParsedOptions parsed =
        Parse({"--seed", "18446744073709551615", "--frames", "0", "--data-dir", "reltest", "--content-dir", ".",
               "--record", "rel.script"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->seed, 18446744073709551615u);
    EXPECT_EQ(parsed.options->frames, 0);
    const std::filesystem::path here = std::filesystem::current_path();
    EXPECT_EQ(parsed.options->dataDir, (here / "reltest").string());
    // The content folder ends in a slash and the data folder does not; code that joins file names
    // to them depends on which one it has. For "." in /a/b the content folder is "/a/b/".
    EXPECT_EQ(parsed.options->contentDir, here.lexically_normal().string() + "/");
    EXPECT_EQ(parsed.options->record, (here / "rel.script").string());
    // Parse({}) has to succeed for this line, as the options are read without a check.
    EXPECT_NE(Parse({}).options->seed, 0u) << "no seed: a fresh one";
}

// A script plays the same game in the window as headless, ads included.
TEST(OptionsTest, AdsFillOnTheDesktopAndNotHeadlessOrForAScript) {
    // Without --ads, either --headless or --script is enough to turn the filling off. The last
    // case shows that an --ads on the command line wins over what --script implies.
    const struct {
        std::vector<std::string> args;
        AdsMode mode;
    } cases[] = {
        {{}, AdsMode::Fill},
        {{"--headless"}, AdsMode::NoFill},
        {{"--script", "play.script"}, AdsMode::NoFill},
        {{"--headless", "--script", "play.script"}, AdsMode::NoFill},
        {{"--script", "play.script", "--ads", "fill"}, AdsMode::Fill},
    };
    for (const auto& c : cases) {
        const ParsedOptions parsed = Parse(c.args);
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(AdsModeFor(*parsed.options), c.mode) << ::testing::PrintToString(c.args);
    }
}

TEST(OptionsTest, VersionAndHelpPrintAndExitCleanly) {
    const ParsedOptions version = Parse({"--version"});
    // No options together with exit code 0 means there is nothing to run and nothing went wrong;
    // with a bad command line the options are missing too, and only the code tells the two apart.
    EXPECT_FALSE(version.options);
    EXPECT_EQ(version.exitCode, 0);
    // The trailing space makes sure that something is meant to follow the name, without tying the
    // test to a version number.
    EXPECT_EQ(version.out.rfind("smashfield ", 0), 0u) << version.out;
    const ParsedOptions help = Parse({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--content-dir"), std::string::npos);
}

}  // namespace
