// Kills during real play: the game killed at random moments, relaunched, and its files checked
// after every kill (KillHarness). CI plays the short form; `scripts/kill-soak 1000` the long one
// (SMASH_KILLS kills at each pace, rounds from SMASH_KILL_SEED).

#include "tests/app/kills/KillHarness.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>

namespace {

KillFigures Soak(bool waitForCommit, int shortForm) {
    const TempDir dir;
    const char* kills = std::getenv("SMASH_KILLS");
    const char* seed = std::getenv("SMASH_KILL_SEED");
    KillHarness harness({.game = SMASH_GAME_BINARY,
                         .folder = dir.Str(),
                         .seed = seed ? std::strtoull(seed, nullptr, 10) : 1,
                         .kills = kills ? std::atoi(kills) : shortForm,
                         .waitForCommit = waitForCommit});
    EXPECT_TRUE(harness.Run()) << harness.Fault();
    std::printf("%s\n", harness.Figures().Summary().c_str());
    return harness.Figures();
}

// Headless, frames run faster than a commit lands: the frames that end while one is in flight
// leave their writes for the next, and a kill loses those and the one in flight.
TEST(Kills, AtTheHeadlessPaceTheFilesHoldTheNewestBatchOrTheOneBefore) {
    const KillFigures figures = Soak(false, 40);
    EXPECT_GT(figures.holds, 0) << "no commit was ever still in flight at a frame end";
}

// At 60 fps a commit lands within the frame that follows it: a kill loses the frame in progress,
// whose commit may be in flight, and nothing older.
TEST(Kills, AtTheFramePaceAKillLosesAtMostTheFrameInProgress) {
    const KillFigures figures = Soak(true, 20);
    EXPECT_EQ(figures.holds, 0);
    EXPECT_LE(figures.mostFrameEndsLost, 1);
}

}  // namespace
