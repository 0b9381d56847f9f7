/*
 * Feeds infinite, huge, NaN and negative times to tweens and checks that they start, finish or
 * wait as expected. The first test runs a table of cases for 10 s each and watches the value
 * through its setter. The second looks at a transform and at the durations the handles report.
 */
#include "tests/platform/tween/TweenFixture.h"

#include <limits>

namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct OddTime {
    const char* name;
    float delay, duration;
    int loops;
    bool started, completes;   // after 10 s
    float at10;                // the value then (from 0 to 1, linear)
};

}  // namespace

// A NaN or negative time is none, an infinite or huge one never ends; a frame always returns and
// the value never leaves its ends.
TEST_F(TweenTest, OddDelaysAndDurationsFollowTheSchedulersRules) {
    // A 20 s tween is at 0.5 after 10 s. An endless one of 0.5 s has just finished 20 loops, so it
    // is back at 0. With no duration at all the value sits at its end, 1, but endless loops still
    // keep the tween from completing.
    const OddTime cases[] = {
        {"infinite delay, endless", Inf, 1, -1, false, false, 0},
        {"huge delay", 1e30f, 1, 1, false, false, 0},
        {"NaN delay is none", NaN, 20, 1, true, false, 0.5f},
        {"negative delay is none", -5, 20, 1, true, false, 0.5f},
        {"NaN delay, endless", NaN, 0.5f, -1, true, false, 0},
        {"infinite duration, endless", 0, Inf, -1, true, false, 0},
        {"huge duration", 0, 1e30f, 1, true, false, 0},
        {"NaN duration is none", 0, NaN, 1, true, true, 1},
        {"NaN duration, endless", 0, NaN, -1, true, false, 1},
        {"negative duration is none", 0, -1, 1, true, true, 1},
        {"both infinite", Inf, Inf, -1, false, false, 0},
    };
    for (const OddTime& c : cases) {
        SCOPED_TRACE(c.name);
        // The start value -1 lies outside the tween's range, so a value still below 0 after the
        // run means the setter was never called.
        float value = -1, low = 0, high = 0;
        int completions = 0;
        Tween tween = Tweens::Value(world, 0, 1, c.duration,
                                    [&](float v) {
                                        value = v;
                                        low = std::min(low, v);
                                        high = std::max(high, v);
                                    })
                          .SetEase(Ease::Linear)
                          .SetDelay(c.delay)
                          .SetLoops(c.loops)
                          .OnComplete([&completions] { ++completions; });
        // 600 frames of 1/60 s are the 10 s the table speaks of.
        for (int frame = 0; frame < 600; ++frame) world.Step(1.0 / 60.0);
        EXPECT_EQ(value >= 0, c.started);
        if (c.started) {
            EXPECT_NEAR(value, c.at10, 1e-3f);
        }
        EXPECT_EQ(completions, c.completes ? 1 : 0);
        EXPECT_EQ(tween.IsActive(), !c.completes);
        EXPECT_GE(low, 0);
        EXPECT_LE(high, 1);
        // Unfinished tweens must go before the next case: their setters hold references to this
        // pass's locals.
        tween.Kill();
    }
}

TEST_F(TweenTest, AnInfiniteDelayLeavesItsTargetAlone) {
    Transform* t = Make();
    t->SetPosition({3, 0, 0});
    Tween move = Tweens::MoveX(t, 9, 1).SetDelay(Inf).SetLoops(-1, LoopType::Yoyo);
    Tween seq = Tweens::Sequence(world).Append(Tweens::MoveY(t, 4, Inf)).SetLoops(-1);
    Step(0.5);
    EXPECT_EQ(t->position().x, 3);
    EXPECT_NEAR(t->position().y, 0, 1e-6f) << "an endless duration barely starts";
    EXPECT_TRUE(move.IsPlaying());
    EXPECT_TRUE(seq.IsPlaying());
    // The duration covers one play and leaves out both the delay and the endless loops, while a
    // sequence takes on the infinite length of the tween inside it.
    EXPECT_EQ(move.Duration(), 1);
    EXPECT_EQ(seq.Duration(), Inf);
}
