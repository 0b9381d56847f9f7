/*
 * Checks that holds on game time are counted, so that two holds need two releases, and that real
 * time runs on meanwhile.
 */
#include "platform/scene/World.h"

#include <gtest/gtest.h>

TEST(GameTimeHoldTest, HeldGameTimeStandsStillWhileRealTimeAndTheTimeScaleAreLeftAlone) {
    World world{{.echoLog = false}};
    world.time.timeScale = 1.5f;
    world.RunFor(1);
    const float game = world.time.time();
    world.time.HoldGameTime();
    world.time.HoldGameTime();  // two overlays
    world.RunFor(1);
    EXPECT_EQ(world.time.time(), game);
    EXPECT_FLOAT_EQ(world.time.unscaledTime(), 2);
    EXPECT_EQ(world.time.timeScale, 1.5f);
    world.time.ReleaseGameTime();
    world.RunFor(1);
    EXPECT_EQ(world.time.time(), game) << "held until the last hold is released";
    world.time.ReleaseGameTime();
    world.time.ReleaseGameTime();  // one too many changes nothing
    world.RunFor(1);
    // One second at scale 1.5 adds 1.5 s. A surplus release that was remembered would cancel the
    // next hold.
    EXPECT_NEAR(world.time.time(), game + 1.5f, 1e-3);
    EXPECT_FALSE(world.time.gameTimeHeld());
}
