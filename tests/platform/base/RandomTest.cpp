/*
 * Checks the bounds, the edge cases and the repeatability of the random ranges. Integer ranges
 * leave out their upper end, while real ranges include both ends.
 */
#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

TEST(Random, RangesFollowTheEngineRules) {
    Random random(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(15, 30);
        ASSERT_GE(v, 15);
        ASSERT_LT(v, 30) << "the upper bound of an integer range is excluded";
        seen.insert(v);
        const float f = random.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    // The range 15 to 30 holds 15 integers, 15 to 29, and 2000 draws must hit every one.
    EXPECT_EQ(seen.size(), 15u);
    EXPECT_EQ(random.Range(4, 4), 4);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(random.Range(4, 2), 4);
    // The width of this range is 2^32 - 1, which does not fit in a 32-bit int.
    EXPECT_EQ(random.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true) << "no overflow on the widest range";
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, ARealRangeNeverLeavesItsBounds) {
    // The highest draw is t = 1; rounding once took -0.3 to 0.9 up to 0.90000004.
    const struct {
        float min, max;
    } ranges[] = {{-0.3f, 0.9f}, {0.1f, 0.7f}, {-1e-7f, 3.3f}, {0.9f, -0.3f}, {-5.5f, -0.1f}, {16.6f, 100.3f}};
    for (const auto& r : ranges) {
        // Two of the ranges' ends may come reversed, as in 0.9 to -0.3, so the bounds are sorted
        // here. Between itself still runs from the first argument at t = 0 to the second at t = 1.
        const float lo = std::min(r.min, r.max), hi = std::max(r.min, r.max);
        for (const float t : {0.0f, 1e-7f, 0.5f, 1.0f - 1e-7f, 1.0f}) {
            const float v = Random::Between(r.min, r.max, t);
            EXPECT_GE(v, lo) << r.min << " to " << r.max << " at " << t;
            EXPECT_LE(v, hi) << r.min << " to " << r.max << " at " << t;
        }
        EXPECT_EQ(Random::Between(r.min, r.max, 1.0f), r.max) << "the upper end is reached";
        EXPECT_EQ(Random::Between(r.min, r.max, 0.0f), r.min);
    }
}

TEST(Random, ASeedReproducesARun) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int va = a.Range(0, 1000);
        EXPECT_EQ(va, b.Range(0, 1000));
        differs |= va != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}
