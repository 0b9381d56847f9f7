/*
 * Feeds frame lengths in seconds to a Clock and checks the whole microseconds it counts and the
 * physics steps it grants. A frame goes through BeginFrame, then NextFixedStep until it returns
 * false, then EndFixedSteps. The last test covers DelayTicks, which turns a delay in seconds into
 * ticks.
 */
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// A million frames of 1/60 s are 16,666.67 s, with 833,333 physics steps of 0.02 s: the parts of
// a microsecond that each frame does not fill are carried, not dropped or rounded up.
TEST(Clock, FramesOfASixtiethAddUpExactly) {
    Clock clock;
    long steps = 0;
    for (int frame = 0; frame < 1'000'000; ++frame) {
        clock.BeginFrame(1.0 / 60.0);
        while (clock.NextFixedStep()) ++steps;
        clock.EndFixedSteps();
    }
    EXPECT_NEAR(double(clock.RealTicks()), 1e12 / 60.0, 1.0);
    EXPECT_NEAR(double(clock.GameTicks()), 1e12 / 60.0, 1.0);
    EXPECT_EQ(steps, 833'333);
}

TEST(Clock, AFrameOfOnePhysicsStepRunsOneStep) {
    Clock clock;
    int steps = 0;
    for (int frame = 0; frame < 100; ++frame) {
        clock.BeginFrame(0.02);  // 19999.999... microseconds as a double
        // Counted per frame, because a frame without a step followed by one with two would still
        // give the right total.
        int now = 0;
        while (clock.NextFixedStep()) ++now;
        clock.EndFixedSteps();
        EXPECT_EQ(now, 1) << "frame " << frame;
        steps += now;
    }
    EXPECT_EQ(steps, 100);
}

TEST(Clock, BrokenFrameLengthsAddNothing) {
    Clock clock;
    // Half a second is the baseline of 500,000 ticks that each broken length must leave unchanged.
    clock.BeginFrame(0.5);
    for (const double broken : {std::nan(""), -1.0, std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()}) {
        clock.BeginFrame(broken);
        EXPECT_EQ(clock.RealTicks(), 500'000) << broken;
    }
    clock.BeginFrame(1e30);
    EXPECT_EQ(clock.RealTicks(), 500'000 + 86'400'000'000) << "a clock jump counts as a day, without overflow";
}

TEST(Clock, DelaysAreRoundedAndKeptInRange) {
    const float inf = std::numeric_limits<float>::infinity();
    // 4e-7 s is 0.4 of a tick and rounds to 0. NaN and negative delays become 0, while infinity
    // and 1e30 stop at 10^15 ticks.
    const struct {
        float seconds;
        Ticks ticks;
    } cases[] = {{1.0f, 1'000'000},  {0.25f, 250'000}, {1e-6f, 1},         {4e-7f, 0},         {0.0f, 0},
                 {-0.0f, 0},         {-1.0f, 0},       {-inf, 0},          {std::nanf(""), 0}, {inf, 1'000'000'000'000'000},
                 {1e30f, 1'000'000'000'000'000}};
    for (const auto& c : cases) EXPECT_EQ(DelayTicks(c.seconds), c.ticks) << c.seconds;
}
