/*
 * Checks the ease curves as plain functions of time, with no world or tween involved. One test
 * compares single points, one holds every ease to the same end values and mirror rule, and one
 * samples the back eases for their extremes.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Point {
    Ease ease;
    float t;
    float expected;
};

}  // namespace

TEST(EaseTest, CurvesAtKnownPoints) {
    const Point table[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},    {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InOutBack, 0.75f, 1.0996818f},
    };
    for (const Point& p : table)
        EXPECT_NEAR(Eases::Evaluate(p.ease, p.t), p.expected, 1e-4f) << "ease " << int(p.ease) << " at " << p.t;
}

TEST(EaseTest, EveryCurveRunsFromZeroToOneAndItsMirrorRunsItBackwards) {
    for (int e = 0; e < int(Ease::Count); ++e) {
        const Ease ease = Ease(e);
        EXPECT_NEAR(Eases::Evaluate(ease, 0), 0, 1e-6f) << e;
        EXPECT_NEAR(Eases::Evaluate(ease, 1), 1, 1e-6f) << e;
        // Steps of 1/8 are exact in float, so t = 1 is tested too. For InQuad at 0.25 the right
        // side is 1 - 0.75 * 0.75 = 0.4375, which is OutQuad at 0.25.
        for (float t = 0; t <= 1; t += 0.125f)
            EXPECT_NEAR(Eases::Evaluate(Eases::Mirror(ease), t), 1 - Eases::Evaluate(ease, 1 - t), 1e-5f) << e << " at " << t;
    }
}

TEST(EaseTest, BackEasesOvershootByAboutTenPercent) {
    float peak = 0, dip = 0;
    // The curves are flat around their extremes, so samples 0.001 apart come well within the
    // tolerance.
    for (float t = 0; t <= 1; t += 0.001f) {
        peak = std::max(peak, Eases::Evaluate(Ease::OutBack, t));
        dip = std::min(dip, Eases::Evaluate(Ease::InBack, t));
    }
    EXPECT_NEAR(peak, 1.1f, 0.001f);
    EXPECT_NEAR(dip, -0.1f, 0.001f);
}
