/*
 * Checks what a looping tween shows in each loop and where it ends, for the restart, yoyo and
 * incremental kinds. The tests step the world to chosen times and compare the target with values
 * worked out by hand, or with the ease function itself in the last test. That test depends on
 * frame lengths that divide a loop exactly, so its loop index can be computed from the frame
 * number.
 */
#include "tests/platform/tween/TweenFixture.h"

TEST_F(TweenTest, EndlessIncrementalRotationKeepsTurningWhileGameTimeStands) {
    Transform* spinner = Make("spinner");
    Tweens::Rotate(spinner, {0, 0, 180}, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).SetRealTime();
    world.time.timeScale = 0;
    const struct {
        double at;
        // Goals keep growing by 180 degrees a loop: 4.25 loops make 765. Only the orientation is
        // compared, so 765 matches 45, and a loop that started over from 0 would already fail at
        // 1.5 s, with 90 in place of 270.
        float z;
    } table[] = {{0.5, 90}, {1.5, 270}, {2.5, 450}, {4.25, 765}};
    double now = 0;
    for (const auto& row : table) {
        world.RunFor(row.at - now, 0.25);
        now = row.at;
        EXPECT_LT(DegreesFrom(spinner, {0, 0, row.z}), 0.05f) << "at " << row.at;
    }
}

TEST_F(TweenTest, SpinAboutTheWorldVerticalStartsOverEachLoop) {
    Transform* t = Make();
    int turns = 0;
    Tweens::RotateAdd(t, {0, 360, 0}, 0.5f).SetLoops(-1).OnStepComplete([&turns] { ++turns; });
    Step(0.25);
    EXPECT_LT(DegreesFrom(t, {0, 270, 0}), 0.01f) << "out-quad at half time";
    Step(0.25);
    EXPECT_LT(DegreesFrom(t, {0, 0, 0}), 0.01f);
    Step(0.25);
    EXPECT_LT(DegreesFrom(t, {0, 270, 0}), 0.01f);
    // The clock goes from 0.75 s to 10.5 s, and 10.5 / 0.5 gives 21 finished turns.
    world.RunFor(9.75, 0.25);
    EXPECT_EQ(turns, 21);
}

TEST_F(TweenTest, YoyoRunsBackToTheStartAlongTheSameCurve) {
    Transform* t = Make();
    t->SetLocalScale(Vector3(1));
    Tweens::ScaleUniform(t, 1.2f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    float pulse = 0;
    Tweens::Value(world, 1, 1.1f, 0.5f, [&pulse](float v) { pulse = v; }).SetLoops(-1, LoopType::Yoyo).SetRealTime();
    const struct {
        // The pulse uses the default out-quad ease. Halfway back it reads the curve at 0.5 again,
        // 1 + 0.1 * 0.75 = 1.075; easing the way back as a move of its own would give 1.1 - 0.075
        // = 1.025.
        float scale, pulse;
    } table[] = {{1.1f, 1.075f}, {1.2f, 1.1f}, {1.1f, 1.075f}, {1, 1}, {1.1f, 1.075f}, {1.2f, 1.1f}};
    for (const auto& row : table) {
        Step(0.25);
        EXPECT_NEAR(t->localScale().x, row.scale, 1e-5f) << "at " << world.time.time();
        EXPECT_NEAR(pulse, row.pulse, 1e-5f) << "at " << world.time.time();
    }
}

TEST_F(TweenTest, LoopsCountPlaysAndEachKindStartsItsLoopDifferently) {
    Transform* restart = Make("restart");
    Transform* yoyo = Make("yoyo");
    Transform* incremental = Make("incremental");
    Tweens::MoveX(restart, 1, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnComplete([this] { calls.push_back("restart"); });
    Tweens::MoveX(yoyo, 1, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo);
    Tweens::MoveX(incremental, 1, 0.5f).SetRelative().SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    Step(0.75);   // halfway through the second loop
    EXPECT_NEAR(restart->position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(yoyo->position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(incremental->position().x, 1.5f, 1e-5f);
    // At 1.05 s the third loop has run 0.05 of its 0.5 s, so a loop from the start stands at 0.1.
    Step(0.3);
    EXPECT_NEAR(restart->position().x, 0.1f, 1e-5f) << "the third loop starts over";
    EXPECT_NEAR(yoyo->position().x, 0.1f, 1e-5f) << "forward again";
    Step(0.5);
    EXPECT_EQ(restart->position().x, 1);
    // With an odd number of plays a yoyo ends on a forward leg, so it stops at the goal and not at
    // the start.
    EXPECT_EQ(yoyo->position().x, 1);
    EXPECT_EQ(incremental->position().x, 3);
    EXPECT_EQ(calls, std::vector<std::string>{"restart"});
    EXPECT_EQ(Active(), 0u);
}

// Each frame's value against the curve, for every ease, both loop kinds that change the leg, on a
// value of one lane, one of three and a transform's axis. Frames of 1/64 s meet the loop ends exactly.
TEST_F(TweenTest, EveryEaseFollowsItsCurveOnEveryLeg) {
    for (int e = 0; e < int(Ease::Count); ++e)
        for (LoopType type : {LoopType::Yoyo, LoopType::Incremental}) {
            const Ease ease = Ease(e);
            SCOPED_TRACE("ease " + std::to_string(e) + (type == LoopType::Yoyo ? ", yoyo" : ", incremental"));
            Transform* t = Make();
            float one = 0;
            Vector3 three{0};
            Tweens::Value(world, 2, 6, 0.5f, [&one](float v) { one = v; }).SetEase(ease).SetLoops(3, type);
            Tweens::Value(world, Vector3(0, 1, 2), Vector3(4, -3, 2), 0.5f, [&three](Vector3 v) { three = v; })
                .SetEase(ease)
                .SetLoops(3, type);
            Tweens::MoveX(t, 6, 0.5f).SetEase(ease).SetLoops(3, type);
            // Set after the tween is made but before its first frame, which is when the start is
            // read. The move therefore runs from 2 to 6, like the plain value above, and both
            // share one formula.
            t->SetPosition({2, 0, 0});
            for (int frame = 1; frame <= 96; ++frame) {
                world.Step(1.0 / 64.0);
                // 32 frames of 1/64 s make one 0.5 s leg. Frame 96 would give leg 3 with share 0,
                // so it is held at leg 2 with share 1: the end of the last leg. Frame 32 already
                // counts as leg 1 with share 0, which gives the same value as the end of leg 0 in
                // both loop kinds.
                const int leg = std::min(frame / 32, 2);
                const float share = frame == 96 ? 1 : float(frame % 32) / 32;
                const bool back = type == LoopType::Yoyo && leg % 2 == 1;
                const float k = back ? Eases::Evaluate(ease, 1 - share) : Eases::Evaluate(ease, share);
                // Incremental legs stack whole changes: at the end base + k is 2 + 1, so the value
                // stops at 2 + 4 * 3 = 14.
                const float base = type == LoopType::Incremental ? float(leg) : 0;
                SCOPED_TRACE("frame " + std::to_string(frame));
                ASSERT_NEAR(one, 2 + 4 * (base + k), 2e-5f);
                ASSERT_NEAR(t->position().x, 2 + 4 * (base + k), 2e-5f);
                ASSERT_NEAR(Math::Distance(three, Vector3(0, 1, 2) + Vector3(4, -4, 0) * (base + k)), 0, 5e-5f);
            }
            EXPECT_EQ(Active(), 0u);
            world.Destroy(t->gameObject());
        }
}
