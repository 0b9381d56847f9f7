/*
 * Checks the tweens themselves: which values they reach, which clock they follow, when callbacks
 * run and what ends them. Each test builds tweens on fresh objects, steps the world by fixed
 * amounts and compares the targets with hand-worked numbers; many use a linear ease so that the
 * value equals the share of time passed. Callbacks append to the fixture's shared list, which
 * gives their order across tweens. Objects are destroyed at the end of a frame, so tests of lost
 * targets step once before they look.
 */
#include "tests/platform/tween/TweenFixture.h"

#include <array>

namespace {

// Something to tween besides a transform, with one field for each kind of value the property
// tweens handle: a number, a color and a vector.
struct Gauge : ComponentOf<Gauge> {
    float level = 0;
    Color tint{1, 1, 1, 1};
    Vector3 aim{0};
};

}  // namespace

TEST_F(TweenTest, MovesScalesAndPropertiesReachTheirGoalWithTheDefaultEase) {
    Transform* t = Make();
    t->SetPosition({1, 0, 0});
    Tweens::Move(t, {3, 0, 0}, 1);
    Tweens::ScaleUniform(t, 3, 1);
    auto* gauge = t->gameObject()->AddComponent<Gauge>();
    Tweens::Property(world, gauge, [](Object* o) { return static_cast<Gauge*>(o)->level; },
                     [](Object* o, float v) { static_cast<Gauge*>(o)->level = v; }, 10, 1);
    // The color is written through a setter that takes a Vector4, so the type the setter receives
    // differs from the field's.
    Tweens::Property(world, gauge, [](Object* o) { return static_cast<Gauge*>(o)->tint; },
                     [](Object* o, const Vector4& c) { static_cast<Gauge*>(o)->tint = c; }, Color(1, 1, 1, 0), 1);
    Tweens::Property(world, gauge, [](Object* o) { return static_cast<Gauge*>(o)->aim; },
                     [](Object* o, const Vector3& v) { static_cast<Gauge*>(o)->aim = v; }, Vector3(4, 0, -4), 1);
    Vector3 seen{0};
    Tweens::Value(world, Vector3(0), Vector3(0, 8, 0), 1, [&seen](Vector3 v) { seen = v; });
    Step(0.5);
    // Out-quad at half time has made three quarters of the change.
    EXPECT_NEAR(t->position().x, 2.5f, 1e-5f);
    EXPECT_NEAR(t->localScale().y, 2.5f, 1e-5f);
    EXPECT_NEAR(gauge->level, 7.5f, 1e-5f);
    EXPECT_NEAR(gauge->tint.a, 0.25f, 1e-5f);
    EXPECT_NEAR(Math::Distance(gauge->aim, {3, 0, -3}), 0, 1e-5f);
    EXPECT_NEAR(Math::Distance(seen, {0, 6, 0}), 0, 1e-5f);
    Step(0.5);
    // Exact comparisons from here on: the last step must land on the goal itself, without the
    // rounding allowed halfway.
    EXPECT_EQ(t->position(), Vector3(3, 0, 0));
    EXPECT_EQ(t->localScale(), Vector3(3));
    EXPECT_EQ(gauge->level, 10);
    EXPECT_EQ(gauge->tint, Color(1, 1, 1, 0));
    EXPECT_EQ(gauge->aim, Vector3(4, 0, -4));
    EXPECT_EQ(seen, Vector3(0, 8, 0));
    EXPECT_EQ(Active(), 0u) << "tweens end when they complete";
}

TEST_F(TweenTest, OneAxisAndLocalMovesLeaveTheOtherAxesToOthers) {
    Transform* parent = Make("parent");
    parent->SetPosition({0, 10, 0});
    Transform* t = Make("child");
    t->SetParent(parent, false);
    t->SetLocalPosition({1, 1, 1});
    // The child starts at world y 10 + 1 = 11, so the relative goal is 13, although its local y
    // only goes from 1 to 3.
    Tweens::MoveY(t, 2, 0.2f).SetRelative().SetEase(Ease::Linear);   // world y + 2
    Tweens::MoveLocalX(t, 5, 0.2f).SetEase(Ease::Linear);
    Step(0.1);
    // Written between two frames of the running tweens. A tween that put back a whole stored
    // position would reset z to 1.
    t->SetLocalPosition({t->localPosition().x, t->localPosition().y, 7});   // z is nobody's
    Step(0.1);
    EXPECT_NEAR(t->position().y, 13, 1e-5f);
    EXPECT_NEAR(t->localPosition().x, 5, 1e-5f);
    EXPECT_NEAR(t->localPosition().z, 7, 1e-5f);
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
    Transform* t = Make();
    Tweens::MoveX(t, 1, 1).SetRelative().SetDelay(0.5f).SetEase(Ease::Linear);
    Step(0.25);
    EXPECT_EQ(t->position().x, 0) << "nothing moves during the delay";
    // Moved during the delay, so the relative goal becomes 10 + 1. A start read when the tween was
    // made would pull the object back to between 0 and 1.
    t->SetPosition({10, 0, 0});
    Step(0.25);
    Step(0.5);
    EXPECT_NEAR(t->position().x, 10.5f, 1e-5f);
    Step(0.5);
    EXPECT_NEAR(t->position().x, 11, 1e-5f);
}

TEST_F(TweenTest, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
    Transform* game = Make("game");
    Transform* real = Make("real");
    Tweens::MoveX(game, 1, 1).SetEase(Ease::Linear);
    Tweens::MoveX(real, 1, 1).SetEase(Ease::Linear).SetRealTime();
    world.time.timeScale = 0;
    Step(0.25);
    EXPECT_EQ(game->position().x, 0);
    EXPECT_NEAR(real->position().x, 0.25f, 1e-5f);
    world.time.timeScale = 1.5f;
    Step(0.2);
    // 0.2 s at scale 1.5 is 0.3 s of game time. The real-time tween adds the plain 0.2 to its
    // earlier 0.25.
    EXPECT_NEAR(game->position().x, 0.3f, 1e-5f);
    EXPECT_NEAR(real->position().x, 0.45f, 1e-5f);
    // Delays count the same clock as the tween.
    float seen = -1;
    Tweens::DelayedCall(world, 0.3f, [&seen, this] { seen = world.time.unscaledTime(); });
    Step(0.1);
    EXPECT_LT(seen, 0);
    Step(0.1);
    // The real clock stands at 0.25 + 0.2 + 0.1 + 0.1 = 0.65 s.
    EXPECT_NEAR(seen, 0.65f, 1e-5f) << "0.3 s of game time is 0.2 s of real time at 1.5";
}

TEST_F(TweenTest, CallbacksComeInOrderEveryStepAndLoop) {
    // Adding 0.5 before the cut to int rounds to the nearest percent, so 0.4999 still reads 50.
    Tween tween = Tweens::Value(world, 0, 1, 0.2f, [this](float v) { calls.push_back("value " + std::to_string(int(v * 100 + 0.5f))); })
                      .SetEase(Ease::Linear)
                      .SetLoops(2)
                      .OnUpdate([this] { calls.push_back("update"); })
                      .OnStepComplete([this] { calls.push_back("loop"); })
                      .OnComplete([this] { calls.push_back("complete"); });
    Step(0.1);
    Step(0.15);   // through the end of the first loop, into the second
    Step(0.2);
    // The second step goes from 0.1 to 0.25 s, across the loop end at 0.2. That one frame delivers
    // the end value 100 with its update, then the loop callback, then 25 for the 0.05 s left over.
    // The last step passes 0.4 s, where the loop callback comes before the completion.
    EXPECT_EQ(calls, (std::vector<std::string>{"value 50", "update", "value 100", "update", "loop", "value 25", "update",
                                               "value 100", "update", "loop", "complete"}));
    EXPECT_FALSE(tween.IsActive());
    tween.SetEase(Ease::InQuad).Restart().Kill();   // a handle past its tween's end does nothing
}

TEST_F(TweenTest, KillStopsWithoutCompletingUnlessAsked) {
    Transform* t = Make();
    Tween a = Tweens::MoveX(t, 1, 1).SetEase(Ease::Linear).OnComplete([this] { calls.push_back("a"); });
    Tween b = Tweens::ScaleUniform(t, 2, 1).SetEase(Ease::Linear).OnComplete([this] { calls.push_back("b"); });
    Step(0.5);
    a.Kill();
    // Passing true jumps to the goal and runs OnComplete, while the plain Kill above leaves x
    // where it stood, at 0.5.
    b.Kill(true);
    Step(0.5);
    EXPECT_NEAR(t->position().x, 0.5f, 1e-5f);
    EXPECT_EQ(t->localScale(), Vector3(2));
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());

    Tweens::MoveX(t, 5, 1).OnComplete([this] { calls.push_back("c"); });
    Tweens::MoveY(t, 5, 1).OnComplete([this] { calls.push_back("d"); });
    EXPECT_TRUE(Tweens::IsTweening(t));
    EXPECT_EQ(Tweens::Kill(t, true), 2);
    // No frame has run since the kill, so both completions happened inside the call, in the order
    // the tweens were made.
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(t->position(), Vector3(5, 5, 0));
    EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(TweenTest, ADestroyedTargetStopsItsTweensQuietly) {
    Transform* t = Make();
    auto* owner = Make("owner")->gameObject()->AddComponent<Gauge>();
    Tween move = Tweens::MoveX(t, 1, 1).OnUpdate([this] { calls.push_back("move"); }).OnComplete([this] { calls.push_back("x"); });
    // A plain value tween has no target whose end could stop it. The link ties it to the component
    // its setter writes to through a raw pointer; without it the setter would go on after the
    // component is gone.
    Tween value = Tweens::Value(world, 0, 1, 1, [owner](float v) { owner->level = v; }).SetLink(owner);
    world.Destroy(t->gameObject());
    world.Destroy(owner->gameObject());
    Step(0.1);   // the objects go at the end of this frame
    // Callbacks may still run in the frame that removes the objects, so only what comes after it
    // counts.
    calls.clear();
    Step(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(Active(), 0u);
    // A tween made on a target that is already gone never starts.
    Transform* u = Make("u");
    Tween late = Tweens::Scale(u, Vector3(2), 1).SetDelay(0.5f);
    // The target goes while the 0.5 s delay is still running, before the tween has read a start
    // scale.
    world.Destroy(u->gameObject());
    Step(0.1);
    Step(1);
    EXPECT_FALSE(late.IsActive());
}

TEST_F(TweenTest, RotationsAddAboutWorldAxesBeyondAFullTurn) {
    Transform* t = Make();
    t->SetRotation(Math::Euler(90, 0, 0));
    Tweens::RotateAdd(t, {0, 450, 0}, 1).SetEase(Ease::Linear);
    Step(0.5);
    // Half of 450 degrees is 225, turned about the world's up axis, hence the factor on the left
    // of the start rotation. The full 450 end at the same orientation as 90.
    EXPECT_LT(Math::Angle(t->rotation(), Math::AngleAxis(225, Math::Up) * Math::Euler(90, 0, 0)), 0.01f);
    Step(0.5);
    EXPECT_LT(Math::Angle(t->rotation(), Math::AngleAxis(90, Math::Up) * Math::Euler(90, 0, 0)), 0.1f);

    Transform* u = Make("u");
    Tweens::Rotate(u, {0, 0, 270}, 1).SetEase(Ease::Linear);   // through the angles between, not the short way
    Step(0.5);
    // Half of 270. The short way would turn 90 degrees backwards and stand at -45 here.
    EXPECT_LT(DegreesFrom(u, {0, 0, 135}), 0.01f);
}

TEST_F(TweenTest, PathRunsThroughTheWaypointsAtConstantSpeedFromWhereItStands) {
    Transform* t = Make();
    t->SetPosition({0, 0, 0});
    t->SetRotation(Math::Euler(0, 30, 0));
    const std::array<Vector3, 2> points{Vector3(1, 0, 0), Vector3(1, 3, 0)};
    Tweens::Path(t, points, 1).SetEase(Ease::Linear);
    // The path is 1 unit along x and then 3 up, so 2 units end 1 up the second leg. Giving each
    // leg half the time would put the object at the corner (1, 0, 0) now.
    Step(0.5);   // 2 of the 4 units
    EXPECT_NEAR(Math::Distance(t->position(), {1, 1, 0}), 0, 1e-5f);
    Step(0.125);
    EXPECT_NEAR(Math::Distance(t->position(), {1, 1.5f, 0}), 0, 1e-5f);
    Step(0.5);
    EXPECT_EQ(t->position(), Vector3(1, 3, 0));
    EXPECT_LT(DegreesFrom(t, {0, 30, 0}), 0.01f) << "a path leaves the rotation alone";

    // Local points under a moved parent, there and back.
    Transform* parent = Make("parent");
    parent->SetPosition({10, 0, 0});
    Transform* child = Make("child");
    child->SetParent(parent, false);
    const std::array<Vector3, 1> ahead{Vector3(0, 0, 2)};
    Tweens::Path(child, ahead, 0.5f, Space::Self).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Step(0.25);
    // The points are local: 1 of 2 units along z, seen in the world from the parent at x = 10.
    EXPECT_NEAR(Math::Distance(child->position(), {10, 0, 1}), 0, 1e-5f);
    Step(0.5);
    // At 0.75 s the yoyo is halfway back, and at 1 s it ends at its start, since two plays are one
    // trip out and one back.
    EXPECT_NEAR(Math::Distance(child->localPosition(), {0, 0, 1}), 0, 1e-5f);
    Step(0.25);
    EXPECT_EQ(child->localPosition(), Vector3(0));
}

TEST_F(TweenTest, ATweenMadeInACallbackStartsInTheNextFrame) {
    Transform* t = Make();
    // A drop and settle: each step starts from where the last one left the object.
    Tweens::MoveY(t, 2, 0.2f).SetRelative().SetEase(Ease::Linear).OnComplete([this, t] {
        calls.push_back("up");
        // The goal is 2 - 2 = 0, because the end value is already written when OnComplete runs.
        Tweens::MoveY(t, t->position().y - 2, 0.2f).SetEase(Ease::Linear).OnComplete([this] { calls.push_back("down"); });
    });
    Step(0.2);
    EXPECT_EQ(calls, std::vector<std::string>{"up"});
    EXPECT_NEAR(t->position().y, 2, 1e-5f);
    Step(0.1);
    // Half of the new tween's 0.2 s, so its time began with this frame.
    EXPECT_NEAR(t->position().y, 1, 1e-5f);
    Step(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"up", "down"}));
    EXPECT_NEAR(t->position().y, 0, 1e-5f);
}

TEST_F(TweenTest, ZeroDurationsCompleteOnTheirFirstStepAndEndlessOnesDoNotHang) {
    Transform* t = Make();
    int loops = 0;
    Tweens::MoveX(t, 4, 0).OnComplete([this] { calls.push_back("done"); });
    // A loop of no length uses up none of the frame's time, so repeating until the time is spent
    // would never return. Each frame therefore plays it once.
    Tween endless = Tweens::ScaleUniform(t, 2, 0).SetLoops(-1).OnStepComplete([&loops] { ++loops; });
    Step(0.1);
    Step(0.1);
    EXPECT_EQ(t->position().x, 4);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
    EXPECT_EQ(loops, 2) << "one loop of no length per frame";
    EXPECT_TRUE(endless.IsPlaying());
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Transform* t = Make();
    Tween tween = Tweens::MoveX(t, 1, 1).SetEase(Ease::Linear);
    Step(0.25);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    Step(0.5);
    EXPECT_NEAR(t->position().x, 0.25f, 1e-5f);
    tween.Play();
    Step(0.5);
    // The 0.5 s spent paused are not made up: 0.25 + 0.5 = 0.75.
    EXPECT_NEAR(t->position().x, 0.75f, 1e-5f);
}

TEST_F(TweenTest, CallbacksMayKillOrRestartTheirOwnTween) {
    Transform* t = Make();
    // Declared before the tween is made and captured by reference, so the callback reaches the
    // handle assigned afterwards. It must outlive the tween's last callback.
    Tween self;
    int steps = 0;
    self = Tweens::MoveX(t, 1, 1).SetEase(Ease::Linear).OnUpdate([&] {
        if (++steps == 2) self.Kill();
    });
    Step(0.1);
    Step(0.1);
    Step(0.1);
    // The third frame adds nothing, so a kill from within a tween's own callback takes effect from
    // the next frame at the latest.
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(self.IsActive());

    int restarts = 0;
    Tween again;
    again = Tweens::MoveY(t, 1, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
        // The tween is not stored, yet it can still be restarted while its completion callback
        // runs. The third completion lets it end, after 3 * 0.2 = 0.6 s of the second run here.
        if (++restarts < 3) again.Restart();
    });
    world.RunFor(1);
    EXPECT_EQ(restarts, 3);
    EXPECT_FALSE(again.IsActive());
    EXPECT_EQ(t->position().y, 1);
}

TEST_F(TweenTest, NullTargetsGiveInactiveHandles) {
    // Chained setters on an inactive handle do nothing and pass it on, so callers need no check
    // between the calls.
    EXPECT_FALSE(Tweens::Move(nullptr, {1, 1, 1}, 1).SetLoops(3).IsActive());
    EXPECT_FALSE(Tweens::Property(world, nullptr, FloatGetter{}, FloatSetter{}, 1, 1).IsActive());
    EXPECT_TRUE(world.log.Contains("property tween needs a target"));
    EXPECT_EQ(Tweens::Rewind(nullptr), 0);
}
