/*
 * Checks the calendar arithmetic of LocalDateTime and the LocalClock built on it. LocalDateTime
 * counts milliseconds from 1970 with no zone attached, so the same type serves for local and UTC
 * readings. The clock holds an instant that moves with the world's real time; SetZone changes how
 * that instant reads, while SetLocal interprets its argument in the zone set before it, so the
 * zone has to come first.
 */
#include "platform/locale/LocalClock.h"
#include "tests/support/LocalDateTimePrint.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalDateTime, CountsCivilTimeAndReadsIsoText) {
    EXPECT_EQ((LocalDateTime{1970, 1, 1}.Milliseconds()), 0);
    // 20,809 days and 20 hours after the epoch: 1,797,897,600 s + 72,000 s.
    EXPECT_EQ((LocalDateTime{2026, 12, 22, 20, 0, 0}.Milliseconds()), 1'797'969'600'000);
    EXPECT_EQ((LocalDateTime{1, 1, 1}.Milliseconds()), -62'135'596'800'000);
    // Negative counts must round down to the earlier day; division truncating towards zero would
    // land on 1 January 1970.
    EXPECT_EQ(LocalDateTime::FromMilliseconds(-1), (LocalDateTime{1969, 12, 31, 23, 59, 59, 999}));
    // One hour reaches 29 February 2024, and the other 24 cross that leap day into March.
    EXPECT_EQ((LocalDateTime{2024, 2, 28, 23, 0, 0}.AddSeconds(3600 * 25)), (LocalDateTime{2024, 3, 1, 0, 0, 0}));
    EXPECT_EQ(LocalDateTime::FromMilliseconds(INT64_MIN / 2), (LocalDateTime{1, 1, 1}))
        << "held within the representable years";

    EXPECT_EQ(LocalDateTime::FromIso("2026-12-22T20:00:00"), (LocalDateTime{2026, 12, 22, 20, 0, 0}));
    for (const char* bad : {"2026-12-22", "2026-12-22 20:00:00", "2026-02-30T20:00:00", "2026-12-22T24:00:00",
                            "0000-01-01T00:00:00", "2026-1-22T20:00:00", "+026-12-22T20:00:00", ""})
        EXPECT_EQ(LocalDateTime::FromIso(bad), std::nullopt) << bad;
}

TEST(LocalClock, SetTimeAdvancesWithTheWorldsRealTimeOnly) {
    World world({.echoLog = false});
    LocalClock& clock = world.Get<LocalClock>();
    ASSERT_TRUE(clock.SetZone("Asia/Shanghai"));
    clock.SetLocal({2026, 12, 22, 20, 0, 0});
    // Shanghai is eight hours ahead of UTC, so 20:00 there is 12:00 UTC.
    EXPECT_EQ(clock.UtcMilliseconds(), (LocalDateTime{2026, 12, 22, 12, 0, 0}.Milliseconds()));

    world.time.timeScale = 0;  // game time stands still; the wall clock does not
    // 14,400.5 s in quarter-second steps, carrying 20:00 past midnight with the half second kept.
    world.RunFor(4 * 3600 + 0.5, 0.25);
    EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 12, 23, 0, 0, 0, 500}));

    ASSERT_TRUE(clock.SetZone("UTC"));
    EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 12, 22, 16, 0, 0, 500})) << "the same instant elsewhere";
    EXPECT_FALSE(clock.SetZone("Mars/Olympus"));
    EXPECT_EQ(clock.zone(), "UTC");
}

TEST(LocalClock, LocalTimesAroundDaylightSavingChanges) {
    World world({.echoLog = false});
    LocalClock& clock = world.Get<LocalClock>();
    ASSERT_TRUE(clock.SetZone("Europe/Berlin"));
    // 2026-03-29 02:30 does not exist there: taken after the gap, 03:30 summer time.
    clock.SetLocal({2026, 3, 29, 2, 30, 0});
    // Read with the winter offset of UTC+1, 02:30 is 01:30 UTC, which summer time shows as 03:30.
    EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 3, 29, 3, 30, 0}));
    // 2026-10-25 02:30 happens twice: the first, in summer time; an hour on it reads 02:30 again.
    clock.SetLocal({2026, 10, 25, 2, 30, 0});
    // Summer time is UTC+2, so the first 02:30 is 00:30 UTC; an hour later, 01:30 UTC at UTC+1
    // shows 02:30 again.
    EXPECT_EQ(clock.UtcMilliseconds(), (LocalDateTime{2026, 10, 25, 0, 30, 0}.Milliseconds()));
    world.RunFor(3600, 1);
    EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 10, 25, 2, 30, 0}));
}

TEST(LocalClock, StartsAtAFixedMomentUntilTheSystemIsRead) {
    World a({.echoLog = false}), b({.echoLog = false});
    // A fixed start keeps runs independent of the machine's own clock and zone.
    EXPECT_EQ(a.Get<LocalClock>().Now(), (LocalDateTime{2026, 1, 1, 12, 0, 0}));
    EXPECT_EQ(a.Get<LocalClock>().Now(), b.Get<LocalClock>().Now());
}

}  // namespace
