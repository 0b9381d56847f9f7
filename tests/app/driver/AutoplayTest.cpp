// The game playing itself from a data folder to the win, through its input alone: fair (no gift,
// event, blind box or ad) for ten seeds, plain (events, boxes and ads now and then) for three, from
// a save part-way through, and a relaunch after the win. Each seed is a test of its own, so that
// CTest runs them side by side.

#include "app/driver/Autoplay.h"
#include "app/driver/FramePlayer.h"
#include "app/driver/GameSession.h"
#include "app/driver/Inspect.h"
#include "content/Scenes.h"
#include "game/economy/Finally.h"
#include "platform/ads/AdsSdk.h"
#include "platform/physics/MeshCollider.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <sstream>

namespace {

using nlohmann::json;

constexpr double winWithin = 45;              // game minutes

struct SelfPlay {
    TempDir dir;
    GameSession session;
    std::ostringstream out;

    SelfPlay(uint64_t seed, bool adsFill)
        : session({.dataDir = dir.Str(), .seed = seed, .echoLog = false}, [adsFill](World& world) {
              PrepareContent(world);
              if (adsFill) world.Get<AdsSdk>().SetMode(AdsMode::Fill);
          }) {
        EXPECT_TRUE(session.Boot());
    }
    int Play(Autoplay::Mode mode, double minutes, Autoplay::Tally* tally = nullptr) {
        Autoplay player(session.driver(), mode, out);
        const int status = player.Play(minutes);
        if (tally) *tally = player.tally();
        return status;
    }
    json Dump() { return Inspector(session.world()).Dump(); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

class FairAutoplay : public testing::TestWithParam<int> {};

TEST_P(FairAutoplay, WinsFromAFreshDataFolderWithinFortyFiveMinutes) {
    SelfPlay run(uint64_t(GetParam()), false);
    Autoplay::Tally tally;
    ASSERT_EQ(run.Play(Autoplay::Mode::Fair, winWithin, &tally), 0) << run.out.str();
    const json dump = run.Dump();
    EXPECT_EQ(dump["save"]["isWin"], true);
    EXPECT_EQ(dump["save"]["armsLevel"], 5);
    EXPECT_EQ(dump["save"]["gunLevel"], 3);
    for (const char* counter : {"Random", "BlindBox", "Advertise"})
        EXPECT_FALSE(dump["prefs"].contains(counter)) << counter << ": nothing but play may pay";
    EXPECT_EQ(dump["prefs"]["signNum"], 1);
    EXPECT_EQ(tally.upgrades, 6);
    EXPECT_GT(tally.nodes, 50);
    EXPECT_EQ(tally.events + tally.boxes + tally.ads, 0);
    EXPECT_EQ(tally.missions, 0);
    EXPECT_EQ(dump["save"]["missionNum"], 0) << "no mission reward either, as the winning script";

    // A line a game minute, then the summary.
    const std::vector<std::string> lines = run.Lines();
    const int minutes = int(dump["time"].get<double>() / 60);
    ASSERT_EQ(int(lines.size()), minutes + 1) << run.out.str();
    EXPECT_EQ(lines[0].rfind("autoplay 1:00  money ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" gear "), std::string::npos);
    EXPECT_NE(lines[0].find("  melee "), std::string::npos);
    EXPECT_NE(lines[0].find("  missions "), std::string::npos);
    EXPECT_EQ(lines.back().rfind("autoplay: won in ", 0), 0u) << lines.back();
    EXPECT_NE(lines.back().find(" nodes broken, 6 upgrades, 0 events, 0 boxes, 0 ads"), std::string::npos)
        << lines.back();
}

INSTANTIATE_TEST_SUITE_P(Seeds, FairAutoplay, testing::Range(1, 11));

class PlainAutoplay : public testing::TestWithParam<int> {};

TEST_P(PlainAutoplay, WinsTakingEventsBoxesAndAdsOnTheWay) {
    SelfPlay run(uint64_t(GetParam()), true);
    Autoplay::Tally tally;
    ASSERT_EQ(run.Play(Autoplay::Mode::Plain, winWithin, &tally), 0) << run.out.str();
    const json dump = run.Dump();
    EXPECT_EQ(dump["save"]["isWin"], true);
    EXPECT_GT(tally.events, 0);
    EXPECT_GT(tally.boxes, 0);
    EXPECT_GT(tally.ads, tally.events - 1);
    EXPECT_TRUE(dump["prefs"].contains("Random"));
    EXPECT_TRUE(dump["prefs"].contains("Advertise"));
    EXPECT_TRUE(dump["prefs"].contains("BlindBox"));
    EXPECT_GT(tally.missions, 0);
    EXPECT_EQ(tally.missions, dump["save"]["missionNum"].get<int>());
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlainAutoplay, testing::Range(1, 4));

// Stopped part-way (it gives up with a line), relaunched on the same stores, it goes on from the
// save to the win; the levels bought before are kept.
TEST(Autoplay, GoesOnFromASaveLeftPartWay) {
    SelfPlay run(11, false);
    ASSERT_EQ(run.Play(Autoplay::Mode::Fair, 8), 1);
    EXPECT_EQ(run.Lines().back().rfind("autoplay: gave up after 8.0 game minutes, going for ", 0), 0u)
        << run.Lines().back();
    const json before = run.Dump();
    ASSERT_GT(before["save"]["armsLevel"].get<int>(), 1) << "eight minutes buy a melee level";
    ASSERT_TRUE(run.session.Restart());
    Autoplay::Tally tally;
    ASSERT_EQ(run.Play(Autoplay::Mode::Fair, winWithin, &tally), 0) << run.out.str();
    EXPECT_EQ(tally.upgrades, 8 - before["save"]["armsLevel"].get<int>() - before["save"]["gunLevel"].get<int>());
    EXPECT_EQ(run.Dump()["save"]["isWin"], true);
}

// After the win a relaunch shows the final station finished, its shape off so that nothing pays it
// again, and the autoplay has nothing left to do.
TEST(Autoplay, ARelaunchAfterTheWinShowsTheFinalStationFinished) {
    SelfPlay run(12, false);
    ASSERT_EQ(run.Play(Autoplay::Mode::Fair, winWithin), 0) << run.out.str();
    const json won = run.Dump();
    ASSERT_TRUE(run.session.Restart());
    run.session.driver().Frames(10);
    const Finally* station = run.session.world().FindObjectOfType<Finally>();
    ASSERT_NE(station, nullptr);
    ASSERT_EQ(station->lv.size(), 2u);
    EXPECT_FALSE(station->lv[0]->activeSelf()) << "the unfinished look";
    EXPECT_TRUE(station->lv[1]->activeSelf()) << "the finished look";
    ASSERT_NE(station->_meshCollider.Get(), nullptr);
    EXPECT_FALSE(station->_meshCollider->enabled()) << "untouchable";
    run.out.str("");
    EXPECT_EQ(run.Play(Autoplay::Mode::Fair, winWithin), 0);
    EXPECT_EQ(run.out.str(), "autoplay: the game is won already; the final station stands finished\n");
    EXPECT_EQ(run.Dump()["save"], won["save"]);
}

// A window the game's frames are played in, closed by its player after so many of them.
class ClosingWindow : public FramePlayer {
public:
    void CloseAfter(int frames) { left = frames, played = 0; }
    bool Attach(World& world, std::string&) override { return shown = &world, true; }
    void Detach() override { shown = nullptr; }
    bool Frame(double seconds) override {
        if (left == 0) return false;
        --left, ++played;
        shown->Step(seconds);
        return true;
    }
    bool Screenshot(const std::string&, std::string& error) override { return error = "no picture", false; }
    int played = 0;

private:
    World* shown = nullptr;
    int left = std::numeric_limits<int>::max();
};

// Every frame of the game is the window's, and when the player closes it the run ends there,
// as a win does: status 0 and the summary of what was played.
TEST(Autoplay, PlaysInTheWindowUntilItIsClosed) {
    const struct {
        const char* name;
        int frames;            // the window's frames before it is closed
        Autoplay::Mode mode;
        bool adsFill;
    } cases[] = {
        {"fair, after 2 minutes", 7200, Autoplay::Mode::Fair, false},
        {"plain, after 5 minutes", 18000, Autoplay::Mode::Plain, true},
        {"right after the boot", 0, Autoplay::Mode::Fair, false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        ClosingWindow window;
        GameSession session({.dataDir = dir.Str(), .seed = 3, .echoLog = false},
                            [&](World& world) {
                                PrepareContent(world);
                                if (c.adsFill) world.Get<AdsSdk>().SetMode(AdsMode::Fill);
                            },
                            &window);
        ASSERT_TRUE(session.Boot()) << c.name;
        const int booted = session.world().time.frameCount();
        window.CloseAfter(c.frames);
        std::ostringstream out;
        Autoplay player(session.driver(), c.mode, out);
        EXPECT_EQ(player.Play(winWithin), 0) << c.name << "\n" << out.str();
        EXPECT_EQ(window.played, c.frames) << c.name;
        EXPECT_EQ(session.world().time.frameCount(), booted + c.frames) << c.name << ": no frame but the window's";
        EXPECT_EQ(Inspector(session.world()).Dump()["save"]["isWin"], false) << c.name;
        const std::string text = out.str();
        const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
        char minutes[32];
        std::snprintf(minutes, sizeof minutes, "%.1f", player.Minutes());
        const std::string closed = "autoplay: the window was closed after " + std::string(minutes) + " game minutes: ";
        EXPECT_EQ(last.rfind(closed, 0), 0u) << c.name << ": " << last;
        EXPECT_NE(last.find(" nodes broken, "), std::string::npos) << last;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), int(player.Minutes()) + 1)
            << c.name << ": a line a game minute, then the summary\n" << text;
    }
}

}  // namespace
