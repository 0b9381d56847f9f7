// Real play must not touch the heap once warm: the shipped level booted as the game boots it,
// played through the joystick in three ways, with every allocation on the main thread counted.

#include "app/driver/PlayStyle.h"
#include "game/core/ObjectPool.h"
#include "game/core/Save.h"
#include "game/player/PlayerManager.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

// Test names and messages show the style's name.
void PrintTo(PlayStyle style, std::ostream* out) { *out << NameOf(style); }

namespace {

// Frames counted after the warm-up: a roam keeps reaching new ground (nodes, stations, boxes), so
// it walks longer.
int CountedFrames(PlayStyle style) { return style == PlayStyle::Roam ? 12000 : 3600; }

struct FlatFrames : ::testing::TestWithParam<PlayStyle> {};

TEST_P(FlatFrames, NoAllocationsAfterWarmUp) {
    World world({.seed = 7, .echoLog = false});
    GameDriver driver(world);
    ASSERT_TRUE(driver.Boot());
    PlayStyleBot bot(driver, GetParam());
    bot.Begin();
    // Warm-up: pools fill, nodes break and come back, labels and bursts reach their high water.
    for (int frame = 0; frame < 1800; ++frame) bot.Frame();

    const int moneyBefore = Save::Instance(world)->money;
    const Vector3 placeBefore = PlayerManager::Instance(world)->transform()->position();
    AllocationCounter::Reset();
    {
        AllocationCounter::Scope counting;
        for (int frame = 0; frame < CountedFrames(GetParam()); ++frame) bot.Frame();
    }
    EXPECT_EQ(AllocationCounter::Count(), 0u) << NameOf(GetParam());
    // The bot really played as it says.
    const float moved = Math::Magnitude(PlayerManager::Instance(world)->transform()->position() - placeBefore);
    switch (GetParam()) {
    case PlayStyle::Idle: EXPECT_EQ(Save::Instance(world)->money, moneyBefore); break;
    case PlayStyle::Fight: EXPECT_GT(Save::Instance(world)->money, moneyBefore); break;
    case PlayStyle::Roam: EXPECT_GT(moved, 5.0f); break;
    }
}

auto StyleName = [](const auto& test) { return std::string(NameOf(test.param)); };
INSTANTIATE_TEST_SUITE_P(Play, FlatFrames, ::testing::Values(PlayStyle::Idle, PlayStyle::Fight, PlayStyle::Roam),
                         StyleName);

}  // namespace
