// A long game under the sanitizer build: plain autoplay (events, blind boxes and ads) to the win,
// then an hour of game time roaming and fighting after it. Any sanitizer or leak report fails the
// run; in the ordinary build it is a few seconds of play that must not change the won game.

#include "app/driver/Autoplay.h"
#include "app/driver/GameSession.h"
#include "app/driver/Inspect.h"
#include "app/driver/PlayStyle.h"
#include "content/Scenes.h"
#include "platform/ads/AdsSdk.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

TEST(Soak, AWholeGameToTheWinAndAnHourAfterIt) {
    TempDir dir;
    GameSession session({.dataDir = dir.Str(), .seed = 3, .echoLog = false}, [](World& world) {
        PrepareContent(world);
        world.Get<AdsSdk>().SetMode(AdsMode::Fill);
    });
    ASSERT_TRUE(session.Boot());
    std::ostringstream out;
    Autoplay player(session.driver(), Autoplay::Mode::Plain, out);
    ASSERT_EQ(player.Play(Autoplay::giveUpMinutes), 0) << out.str();
    const nlohmann::json won = Inspector(session.world()).Dump();

    GameDriver& driver = session.driver();
    const int hour = int(3600 / driver.frameSeconds);
    for (PlayStyle style : {PlayStyle::Roam, PlayStyle::Fight}) {
        PlayStyleBot bot(driver, style);
        for (int frame = 0; frame < hour / 2; ++frame) bot.Frame();
    }
    const nlohmann::json after = Inspector(session.world()).Dump();
    EXPECT_GE(after["time"].get<double>() - won["time"].get<double>(), 3600 - 1) << "game time ran on";
    EXPECT_EQ(after["save"]["isWin"], true);
    EXPECT_EQ(after["save"]["armsLevel"], won["save"]["armsLevel"]);
    EXPECT_EQ(after["save"]["gunLevel"], won["save"]["gunLevel"]);
    EXPECT_GE(after["save"]["money"].get<int64_t>(), won["save"]["money"].get<int64_t>())
        << "an hour of play after the win spends nothing";
}
