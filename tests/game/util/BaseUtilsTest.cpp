/*
 * Pins the thrown-ball path and the quadratic Bezier curve to values worked out by hand. The path
 * samples such a curve at t = 0.05, 0.10 up to 1, so it leaves out the start and includes the end.
 */
#include "game/util/BaseUtils.h"

#include <gtest/gtest.h>

using Main::Scripts::Utils::BaseUtils;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// The values fit a control point at the middle raised by the full height, here (5, 4, 0): at t =
// 0.05 y is 2 * 0.05 * 0.95 * 4 = 0.38.
TEST(BaseUtils, BallPathIsTwentyPointsOfAnArcThatEndsOnTheTarget) {
    const BaseUtils::BallPath path = BaseUtils::CreateBallPath({0, 0, 0}, {10, 0, 0}, 4);
    ASSERT_EQ(path.size(), 20u);
    ExpectNear(path[0], {0.5f, 0.38f, 0}, "t = 0.05");
    ExpectNear(path[9], {5, 2, 0}, "t = 0.5: half the height above the middle");
    ExpectNear(path[19], {10, 0, 0}, "t = 1 is the end itself");
    for (size_t i = 1; i < path.size(); ++i) EXPECT_GT(path[i].x, path[i - 1].x) << "moves on at every point";
}

// The control point is (2, 7, 0), so at t = 0.5 y is 0.25 * 1 + 0.5 * 7 + 0.25 * 5 = 5.
TEST(BaseUtils, BallPathBowsAlongWorldUpWhateverTheEnds) {
    const BaseUtils::BallPath path = BaseUtils::CreateBallPath({2, 1, -4}, {2, 5, 4}, 4);
    ExpectNear(path[9], {2, 5, 0}, "middle (2, 3, 0) raised by 2");
    ExpectNear(path[19], {2, 5, 4}, "end");
}

TEST(BaseUtils, BezierPointAtKnownParameters) {
    const Vector3 start{1, 2, 3}, center{4, 8, -2}, end{-6, 0, 5};
    ExpectNear(BaseUtils::GetBezierPoint(0, start, center, end), start, "t = 0");
    ExpectNear(BaseUtils::GetBezierPoint(1, start, center, end), end, "t = 1");
    // 0.25 start + 0.5 center + 0.25 end
    ExpectNear(BaseUtils::GetBezierPoint(0.5f, start, center, end), {0.75f, 4.5f, 1.0f}, "t = 0.5");
}

}  // namespace
