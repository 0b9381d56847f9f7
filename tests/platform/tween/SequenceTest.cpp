/*
 * Checks how a sequence schedules its steps: appended ones run one after another, joined ones run
 * beside the step before, and callbacks fire between them. Time left over when a step ends within
 * a frame goes to the next step, which the tests show by stepping across the boundaries. Once
 * added, a tween is controlled by its sequence and ends with it. Several tests also loop or rewind
 * the whole chain, which must bring back the start values of the first play.
 */
#include "tests/platform/tween/TweenFixture.h"

#include <cmath>

namespace {

// Stamps an event with the game time of the frame that ran it, in whole milliseconds. Rounding
// keeps a time a hair under 0.65 from reading 649.
std::string At(World& world, const char* what) {
    return std::string(what) + "@" + std::to_string(int(std::lround(world.time.time() * 1000)));
}

}  // namespace

TEST_F(TweenTest, PulseSequenceLoopsEndlesslyWithoutDrift) {
    Transform* button = Make("button");
    Tween pulse = Tweens::Sequence(world);
    pulse.Append(Tweens::ScaleUniform(button, 1.1f, 0.5f)).Append(Tweens::ScaleUniform(button, 1, 0.5f)).SetLoops(-1);
    const struct {
        double at;
        float scale;
    } table[] = {{0.25, 1.075f}, {0.5, 1.1f}, {0.75, 1.025f}, {1.0, 1.0f}, {1.25, 1.075f}, {100.75, 1.025f}};
    double now = 0;
    for (const auto& row : table) {
        world.RunFor(row.at - now, 0.25);
        now = row.at;
        EXPECT_NEAR(button->localScale().x, row.scale, 1e-4f) << "at " << row.at;
    }
    EXPECT_TRUE(pulse.IsPlaying());
    EXPECT_FLOAT_EQ(pulse.Duration(), 1);
}

TEST_F(TweenTest, SequenceStepsWaitForAllTheirTweensAndCarryTheTimeLeft) {
    Transform* t = Make();
    Tween s = Tweens::Sequence(world);
    s.AppendInterval(0.5f)
        .AppendCallback([this] { calls.push_back(At(world, "a")); })
        .Append(Tweens::MoveX(t, 1, 0.5f).SetEase(Ease::Linear).OnComplete([this] { calls.push_back(At(world, "moved")); }))
        .Join(Tweens::ScaleUniform(t, 2, 0.25f).SetEase(Ease::Linear))
        .AppendCallback([this] { calls.push_back(At(world, "b")); })
        .OnComplete([this] { calls.push_back(At(world, "done")); });
    // The joined scale runs beside the move and adds nothing: 0.5 of waiting plus the longer of
    // 0.5 and 0.25.
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    // Runs as frames ending at 0.25 and 0.4, and the next call as frames ending at 0.65 and 0.75.
    // The callback due at 0.5 therefore carries the stamp 650.
    Step(0.4);
    EXPECT_TRUE(calls.empty());
    Step(0.35);   // 0.75: the wait ended at 0.5, the move has run 0.25 s since
    EXPECT_EQ(calls, std::vector<std::string>{"a@650"}) << "in the frame that passed 0.5 s";
    EXPECT_NEAR(t->position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(t->localScale().x, 2, 1e-5f);
    Step(0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"a@650", "moved@1000", "b@1000", "done@1000"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Active(), 0u) << "a sequence takes its tweens with it";
}

TEST_F(TweenTest, SequenceLoopReplaysItsTweensFromTheirFirstStartValues) {
    Transform* t = Make();
    t->SetPosition({5, 0, 0});
    Tween s = Tweens::Sequence(world);
    s.Append(Tweens::MoveX(t, 1, 0.5f).SetEase(Ease::Linear)).Append(Tweens::MoveX(t, 2, 0.5f).SetEase(Ease::Linear)).SetLoops(2);
    Step(0.25);
    EXPECT_NEAR(t->position().x, 3, 1e-5f);
    Step(0.5);
    EXPECT_NEAR(t->position().x, 1.5f, 1e-5f);
    Step(0.5);   // 1.25: the second loop, from 5 again
    // Halfway from 5 to 1. Had the loop read its start again, it would run from 2 to 1 and stand
    // at 1.5.
    EXPECT_NEAR(t->position().x, 3, 1e-5f);
    Step(1);
    EXPECT_EQ(t->position().x, 2);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SignInPulseGrowsTwiceThenShrinksThenWaits) {
    Transform* button = Make("button");
    Tween pulse = Tweens::Sequence(world);
    pulse.AppendInterval(1.5f)
        .Append(Tweens::ScaleUniform(button, 1.1f, 0.3f).SetLoops(2))
        .Append(Tweens::ScaleUniform(button, 1, 0.3f))
        .AppendInterval(0.5f)
        .SetLoops(-1);
    const struct {
        double at;
        float scale;
    } table[] = {{1.0, 1}, {1.65, 1.075f}, {1.75, 1.0972f}, {1.95, 1.075f}, {2.25, 1.025f}, {2.6, 1}, {4.55, 1.075f}};
    double now = 0;
    for (const auto& row : table) {
        world.RunFor(row.at - now, 0.05);
        now = row.at;
        EXPECT_NEAR(button->localScale().x, row.scale, 1e-3f) << "at " << row.at;
    }
    pulse.Kill();   // claimed: stop without completing, then settle
    Tweens::ScaleUniform(button, 1, 0.3f);
    world.RunFor(0.4);
    EXPECT_EQ(button->localScale(), Vector3(1));
    EXPECT_EQ(Active(), 0u);
}

TEST_F(TweenTest, SequenceGoesOnPastATweenWhoseTargetIsGone) {
    Transform* doomed = Make("doomed");
    Transform* t = Make("kept");
    Tween s = Tweens::Sequence(world);
    s.Append(Tweens::MoveX(doomed, 1, 1)).Append(Tweens::MoveX(t, 1, 0.5f).SetEase(Ease::Linear)).OnComplete([this] {
        calls.push_back("done");
    });
    world.Destroy(doomed->gameObject());
    Step(0.1);
    // The dead tween's full second is not waited out: the next move already has the whole of this
    // frame, 0.25 of its 0.5 s.
    Step(0.25);
    EXPECT_NEAR(t->position().x, 0.5f, 1e-5f);
    Step(0.25);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

TEST_F(TweenTest, SequenceRewindAndNesting) {
    Transform* t = Make();
    Tween inner = Tweens::Sequence(world);
    inner.Append(Tweens::MoveY(t, 1, 0.5f).SetEase(Ease::Linear)).AppendInterval(0.25f);
    Tween outer = Tweens::Sequence(world);
    outer.Append(Tweens::MoveX(t, 1, 0.5f).SetEase(Ease::Linear)).Append(inner).Append(Tweens::MoveZ(t, 1, 0.5f));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.75f);
    // The call is refused with a log line, and the y check below shows that the inner sequence ran
    // on.
    inner.Pause();   // control of a tween inside a sequence belongs to the sequence
    EXPECT_TRUE(world.log.Contains("inside a sequence"));
    outer.Append(outer);
    EXPECT_TRUE(world.log.Contains("a sequence takes a live tween"));
    Step(0.75);
    EXPECT_NEAR(t->position().y, 0.5f, 1e-5f);
    EXPECT_NEAR(t->position().x, 1, 1e-5f);
    // Takes back the finished x move as well as the half-done y move, at once and without a frame.
    outer.Rewind();
    EXPECT_EQ(t->position(), Vector3(0));
    outer.Restart();
    world.RunFor(2);
    EXPECT_EQ(t->position(), Vector3(1));

    EXPECT_FALSE(inner.IsActive()) << "gone with its sequence";
}
