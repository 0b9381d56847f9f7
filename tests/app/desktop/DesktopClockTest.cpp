// The desktop game's steps: exactly 1/60 s each, as many a frame as the real time it took holds.
// A frame close to a whole number of steps is that number, so a 60 Hz screen never doubles one;
// what is left over is played later, so a slow machine keeps pace; a stall is cut short.

#include "app/DesktopClock.h"

#include <gtest/gtest.h>

#include <vector>

TEST(DesktopClock, StepsEachFrameAsTheRealTimeItTookHolds) {
    constexpr double s = DesktopClock::step;
    const struct {
        const char* name;
        std::vector<double> frames;   // real seconds each frame took
        int repeat;                   // the frames played this many times over
        std::vector<int> steps;       // the steps of the first frames
        int total;                    // over all of them
    } cases[] = {
        {"60 Hz", {s}, 600, {1, 1, 1}, 600},
        {"59.94 Hz, never a doubled step", {1 / 59.94}, 3600, {1, 1, 1}, 3600},
        {"vsync jitter", {s - 0.0008, s + 0.0009, s + 0.0004, s - 0.0003}, 100, {1, 1, 1, 1}, 400},
        {"30 frames a second", {2 * s}, 30, {2, 2}, 60},
        {"40 frames a second keeps real time", {0.025}, 40, {1, 2, 1, 2}, 60},
        {"a stall is cut to 0.1 s", {2.0, s}, 1, {6, 1}, 7},
        {"no time, or time going back", {0, -1, s}, 1, {0, 0, 1}, 1},
    };
    for (const auto& c : cases) {
        DesktopClock clock;
        std::vector<int> first;
        int total = 0;
        for (int r = 0; r < c.repeat; ++r)
            for (const double elapsed : c.frames) {
                const int steps = clock.StepsFor(elapsed);
                if (first.size() < c.steps.size()) first.push_back(steps);
                total += steps;
            }
        EXPECT_EQ(first, c.steps) << c.name;
        EXPECT_EQ(total, c.total) << c.name;
    }
}
