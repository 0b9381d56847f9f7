// The shipped level played from outside, through the automation script alone, on a fresh data
// folder: the first steps of a new player, the first melee upgrade, and a whole game to the win.
// The winning script is the one WinBot plays; a test keeps the two in step.

#include "app/driver/ScriptRunner.h"
#include "app/driver/WinBot.h"
#include "content/Scenes.h"
#include "game/core/Keys.h"
#include "game/core/Save.h"
#include "game/hud/UIManager.h"
#include "platform/store/SaveStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using nlohmann::json;

const std::string scripts = std::string(SMASH_DRIVER_SCRIPTS);

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Play {
    TempDir dir;
    GameSession session{{.dataDir = dir.Str(), .seed = 7, .echoLog = false}, [](World& world) { PrepareContent(world); }};
    std::ostringstream out, err;
    std::vector<json> dumps;

    Play() { EXPECT_TRUE(session.Boot()); }

    // Runs script lines on the session as it stands; every dump is kept.
    int Run(const std::string& text, const std::string& name = "play.script") {
        std::istringstream in(text);
        std::vector<std::string> errors;
        std::optional<Script> script = Script::Parse(in, name, errors);
        if (!script) {
            for (const std::string& e : errors) ADD_FAILURE() << e;
            return 2;
        }
        out.str("");
        ScriptRunner runner(session, name, out, err);
        const int status = runner.Run(*script);
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line[0] == '{') dumps.push_back(json::parse(line));
        return status;
    }
    int Stored(std::string_view key) { return session.world().save.Load(key, -1); }
};

// The story button, the fly-over, the day's claim, a walk to the nearest node and blows until it
// breaks: the counter, SaveStore and Save agree at the end, and a relaunch keeps the amounts.
TEST(PlayThrough, AFirstWalkToTheNearestNodeIsPaidAndKept) {
    Play play;
    ASSERT_EQ(play.Run(R"(# the story panel's button starts the fly-over over the level
click plot/Plot
wait 5
dump
# a first day: the calendar is open; its claim pays day 1
click SignBtnOnClick
wait 1.5
dump
# the nearest node stands straight up the screen
joystick 0 80
wait 0.6
release
# five blows at melee level 1 break it
wait 4
dump
find Level/Area1/Atm
)"), 0) << play.err.str();
    ASSERT_EQ(play.dumps.size(), 4u) << "three dumps and the node";
    const json& flown = play.dumps[0];
    EXPECT_EQ(flown["panels"]["plot"], false);
    EXPECT_EQ(flown["panels"]["sign"], true) << "the calendar opens when the fly-over ends";
    const json& claimed = play.dumps[1];
    const int dayOne = claimed["save"]["money"];
    EXPECT_GT(dayOne, 0);
    EXPECT_EQ(claimed["panels"]["sign"], false);

    const json broken = play.dumps[2];  // a copy: the next run's dumps may move the list
    const json& atm = play.dumps[3];
    EXPECT_EQ(atm["path"], "Level/Area1/Atm");
    EXPECT_EQ(atm["activeSelf"], false) << "the node broke and shows its wreck";
    const int nodeValue = atm["components"]["Good"]["modelValue"];
    const int money = broken["save"]["money"];
    EXPECT_EQ(money, dayOne + nodeValue) << "four shares and the rest: the whole value";
    EXPECT_EQ(broken["hud"]["money"], std::to_string(money));
    EXPECT_EQ(play.Stored(Keys::Money), money);
    EXPECT_EQ(Save::Instance(play.session.world())->money, money);
    EXPECT_EQ(UIManager::Instance(play.session.world())->moneyText->text, std::to_string(money));

    ASSERT_EQ(play.Run("restart\ndump\n"), 0) << play.err.str();
    const json& relaunched = play.dumps.back();
    EXPECT_EQ(relaunched["save"], broken["save"]);
    EXPECT_EQ(relaunched["hud"]["money"], std::to_string(money));
    EXPECT_EQ(relaunched["panels"]["plot"], true) << "a fresh world, on the same stores";
}

// The winning script up to its first purchase: the hero walks to the melee station with the
// price earned, and the station takes exactly that.
TEST(PlayThrough, TheFirstMeleeUpgradeIsEarnedAndPaidFor) {
    const std::string win = ReadFile(scripts + "/win.script");
    const size_t bought = win.find("# bought: melee 2\n");
    const size_t toStation = win.rfind("# to the station: melee 2\n", bought);
    ASSERT_NE(bought, std::string::npos) << "the winning script marks its purchases";
    ASSERT_NE(toStation, std::string::npos);
    Play play;
    ASSERT_EQ(play.Run(win.substr(0, toStation) + "dump\n" + win.substr(toStation, bought - toStation) + "dump\n",
                       "win.script"),
              0)
        << play.err.str();
    ASSERT_EQ(play.dumps.size(), 2u);
    const json& before = play.dumps[0];
    const json& after = play.dumps[1];
    EXPECT_EQ(before["save"]["armsLevel"], 1);
    EXPECT_GE(before["save"]["money"].get<int>(), 200);
    EXPECT_EQ(after["save"]["armsLevel"], 2);
    EXPECT_EQ(after["hud"]["armsLevel"], "LV2");
    EXPECT_EQ(play.Stored(Keys::ArmsLevel), 2);
    // The price went out; blows on the way may have paid a share or two of a start-area node.
    const int earnedOnTheWay = after["save"]["money"].get<int>() - (before["save"]["money"].get<int>() - 200);
    EXPECT_GE(earnedOnTheWay, 0);
    EXPECT_LE(earnedOnTheWay, 10);
    EXPECT_EQ(after["hud"]["money"], std::to_string(after["save"]["money"].get<int>()));
    EXPECT_EQ(after["save"]["gunLevel"], 1);
}

// The whole game from a fresh data folder, through the joystick and the story and calendar
// buttons alone: no gift, no event, no blind box, no ad.
void ExpectAFairWin(const json& dump) {
    EXPECT_EQ(dump["save"]["isWin"], true);
    EXPECT_EQ(dump["save"]["armsLevel"], 5);
    EXPECT_EQ(dump["save"]["gunLevel"], 3);
    const double minutes = dump["time"].get<double>() / 60;
    EXPECT_GE(minutes, 20);
    EXPECT_LE(minutes, 40);
    for (const char* counter : {"Random", "BlindBox", "Advertise"})
        EXPECT_FALSE(dump["prefs"].contains(counter)) << counter << ": nothing but play may pay";
    EXPECT_EQ(dump["prefs"]["signNum"], 1) << "one day claimed, the ordinary way";
}

TEST(PlayThrough, TheWinningScriptWinsInTwentyToFortyMinutes) {
    Play play;
    ASSERT_EQ(play.Run(ReadFile(scripts + "/win.script") + "dump\n", "win.script"), 0) << play.err.str();
    ASSERT_FALSE(play.dumps.empty());
    ExpectAFairWin(play.dumps.back());
}

// The script is what the bot plays on the shipped level; when the level changes, the bot's new
// script is left beside the test program to replace the old one.
TEST(PlayThrough, TheBotStillPlaysTheWinningScript) {
    Play play;
    WinBot bot(play.session.driver());
    bot.Begin();
    const int limit = 60 * 60 * 45;
    for (int frame = 0; frame < limit && !bot.Won(); ++frame) bot.Frame();
    ASSERT_TRUE(bot.Won()) << "after 45 minutes the bot is still at " << bot.Doing();
    bot.End();
    const std::string played = bot.Script();
    if (played != ReadFile(scripts + "/win.script")) {
        std::ofstream("win.script") << played;
        ADD_FAILURE() << "the bot plays another game now: its script is in "
                      << (std::filesystem::current_path() / "win.script").string() << "; copy it to " << scripts;
    }
    ASSERT_EQ(play.Run("dump\n"), 0);
    ExpectAFairWin(play.dumps.back());
}

}  // namespace
