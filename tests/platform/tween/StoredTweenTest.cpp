/*
 * Checks stored tweens, which stay alive after completing so that one handle can be replayed many
 * times. Their start value, and with it a relative goal, is fixed by the first play, so moving the
 * target between plays changes nothing. The tests drive them with Restart, Rewind, Play and
 * Complete, and compare them with tweens that are not stored and vanish once finished or rewound.
 * One test also demands that replaying makes no heap allocations.
 */
#include "tests/platform/tween/TweenFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

// A panel's open tween as the HUD builds it: once, paused, kept, on real time.
Tween BuildOpen(Transform* panel) {
    // Paused in the same chain that makes it, so no frame runs it before the first Restart.
    return Tweens::Scale(panel, Vector3(1), 0.5f).SetEase(Ease::OutBack).SetStored().SetRealTime().Pause();
}

}  // namespace

TEST_F(TweenTest, StoredTweenWaitsPausedAndReplaysFromItsFirstStartValue) {
    Transform* panel = Make("panel");
    panel->SetLocalScale(Vector3(0));
    Tween open = BuildOpen(panel);
    Step(1);
    EXPECT_EQ(panel->localScale(), Vector3(0)) << "built paused";
    EXPECT_TRUE(open.IsActive());
    EXPECT_FALSE(open.IsPlaying());

    world.time.timeScale = 0;   // panels open while the game stands still
    open.Restart();
    Step(0.25);
    // Half of the 0.5 s has passed although game time stands still. OutBack is already above its
    // goal here, at about 1.088.
    EXPECT_NEAR(panel->localScale().x, Eases::Evaluate(Ease::OutBack, 0.5f), 1e-5f);
    Step(0.25);
    EXPECT_EQ(panel->localScale(), Vector3(1));
    EXPECT_TRUE(open.IsComplete());
    Step(1);
    EXPECT_TRUE(open.IsActive()) << "kept after it completes";

    // A start value unlike the first one: reading it again would give about 1.061 halfway and not
    // 1.088.
    panel->SetLocalScale(Vector3(0.3f));
    open.Restart();
    EXPECT_EQ(panel->localScale(), Vector3(0)) << "back to the start value of the first play at once";
    Step(0.25);
    EXPECT_NEAR(panel->localScale().x, Eases::Evaluate(Ease::OutBack, 0.5f), 1e-5f);
}

TEST_F(TweenTest, RelativeStoredTweenKeepsTheGoalOfItsFirstPlay) {
    Transform* label = Make("label");
    label->SetLocalPosition({0, 1, 0});
    Tween rise = Tweens::MoveLocalY(label, 0.8f, 3).SetRelative().SetStored().Pause();
    rise.Restart();
    world.RunFor(3.1);
    EXPECT_NEAR(label->localPosition().y, 1.8f, 1e-5f);
    label->SetLocalPosition({0, 5, 0});   // reused somewhere else
    rise.Restart();
    world.RunFor(3.1);
    // The goal stays 1 + 0.8. Working it out again from the new place would end at 5.8.
    EXPECT_NEAR(label->localPosition().y, 1.8f, 1e-5f);
}

TEST_F(TweenTest, ReplayingStoredTweensAllocatesNothing) {
    Transform* panel = Make("panel");
    panel->SetLocalScale(Vector3(0));
    int opened = 0;
    Tween open = BuildOpen(panel).OnComplete([&opened] { ++opened; });
    Tween close = Tweens::Scale(panel, Vector3(0), 0.5f).SetEase(Ease::InBack).SetStored().SetRealTime().Pause();
    // One full round of both tweens before counting, since a first play may still grow lists that
    // later plays reuse.
    open.Restart();
    world.RunFor(0.6);
    close.Restart();
    world.RunFor(0.6);   // warm: every list has had its largest size
    AllocationCounter::Reset();
    {
        // The inner braces end this object before the checks below run.
        AllocationCounter::Scope counting;
        for (int i = 0; i < 20; ++i) {
            open.Restart();
            world.RunFor(0.6);
            close.Restart();
            world.RunFor(0.6);
        }
    }
    EXPECT_EQ(AllocationCounter::Count(), 0u);
    // One opening from the warm-up and 20 from the counted loop, so the callback survives every
    // replay.
    EXPECT_EQ(opened, 21);
    EXPECT_EQ(panel->localScale(), Vector3(0));
}

TEST_F(TweenTest, RewindReturnsEveryTweenOfATargetToItsStartAndStopsIt) {
    Transform* node = Make("node");
    Transform* other = Make("other");
    // Two squashes: the second starts while the first runs, from the squashed scale.
    Tweens::ScaleUniform(node, 0.5f, 0.2f).SetEase(Ease::Linear).OnComplete([this] { calls.push_back("first"); });
    Step(0.1);
    Tweens::Scale(node, Vector3(0.6f, 0.7f, 0.8f), 0.2f).SetEase(Ease::Linear).OnComplete([this] { calls.push_back("second"); });
    Tween stored = Tweens::MoveX(node, 4, 1).SetStored().Pause();
    stored.Restart();
    Tweens::MoveX(other, 1, 0.2f);
    // The second squash took its start at 0.75, where the first had brought the scale after 0.1 s.
    // Rewinding must therefore end with the older tween's start of 1, not with 0.75.
    Step(0.05);
    EXPECT_LT(node->localScale().x, 0.75f);

    // Counts both squashes and the stored move, but not the tween on the other target.
    EXPECT_EQ(Tweens::Rewind(node), 3);
    EXPECT_EQ(node->localScale(), Vector3(1)) << "the first squash's start value wins";
    EXPECT_EQ(node->position().x, 0);
    world.RunFor(1);
    EXPECT_TRUE(calls.empty()) << "rewound tweens never complete";
    EXPECT_EQ(node->localScale(), Vector3(1));
    EXPECT_EQ(other->position().x, 1) << "other targets go on";
    EXPECT_TRUE(stored.IsActive()) << "a stored tween stays to be replayed";
    EXPECT_FALSE(stored.IsPlaying());
    // Only the stored move is left: the rewound squashes are gone and the other target's move has
    // completed.
    EXPECT_EQ(Active(), 1u);
    stored.Restart();
    world.RunFor(1.1);
    EXPECT_EQ(node->position().x, 4);
}

TEST_F(TweenTest, RewindAndRestartOfAHandle) {
    Transform* t = Make();
    Tween tween = Tweens::MoveX(t, 2, 1).SetEase(Ease::Linear).SetStored();
    Step(0.5);
    tween.Rewind();
    EXPECT_EQ(t->position().x, 0);
    Step(0.5);
    EXPECT_EQ(t->position().x, 0) << "rewound tweens wait paused";
    tween.Play();
    Step(0.5);
    // Play continues from the rewound start, so 0.5 s brings it to half of 2, not to the end.
    EXPECT_NEAR(t->position().x, 1, 1e-5f);
    // Jumps to the goal at once, with no frame in between.
    tween.Complete();
    EXPECT_EQ(t->position().x, 2);
    EXPECT_TRUE(tween.IsComplete());
    tween.Play();
    Step(0.5);
    EXPECT_EQ(t->position().x, 2) << "a complete tween plays again only by a restart";
}
