#include "platform/base/Random.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(seen.size(), 15u);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(4, 2), 4);
    EXPECT_EQ(random.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true) << "no overflow on the widest range";
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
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
