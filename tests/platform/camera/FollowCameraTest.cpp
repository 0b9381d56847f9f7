/*
 * Runs a follow camera in a small world and compares its position with the target's position plus
 * the offset. Following eases toward that goal by an exponential in game time, and a flight moves
 * the camera between fixed points instead. Following and flying exclude each other: FlyTo drops
 * the target, so a flight's completion callback has to set it again.
 */
#include "platform/camera/Camera.h"
#include "platform/camera/FollowCamera.h"
#include "platform/scene/All.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Walks along +x at a steady speed in the physics step, as the hero does.
struct Walker : ComponentOf<Walker> {
    float speed = 3;
    void FixedUpdate() override { transform()->Translate({speed * world().time.deltaTime(), 0, 0}, Space::World); }
};

// The members are built in order of declaration: the world first, then the objects made in it,
// then the component on the camera object. Reordering them would use objects that do not exist
// yet.
struct FollowCameraTest : ::testing::Test {
    World world{{.echoLog = false}};
    GameObject* hero = world.CreateGameObject("Player");
    GameObject* cameraObject = world.CreateGameObject("Main Camera");
    FollowCamera* follow = cameraObject->AddComponent<FollowCamera>();

    FollowCameraTest() {
        cameraObject->AddComponent<Camera>();
        cameraObject->transform()->SetPosition({-18, 16.26f, -26.38f});
        // With the hero at the origin the goal is (0, 12, -10), far from the camera's start, so
        // following shows as clear movement.
        follow->offset = {0, 12, -10};
    }
    Vector3 CameraAt() const { return cameraObject->transform()->position(); }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
    EXPECT_LT(Math::Distance(a, b), tolerance) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                               << b.y << ", " << b.z << ")";
}

}  // namespace

TEST_F(FollowCameraTest, WithoutATargetItStaysWhereItIs) {
    world.RunFor(1.0);
    ExpectNear(CameraAt(), {-18, 16.26f, -26.38f}, 1e-5f);
}

TEST_F(FollowCameraTest, FollowsAMovingTargetAtItsOffsetAndStaysOnceCleared) {
    hero->AddComponent<Walker>();
    follow->SetTarget(hero->transform());
    world.RunFor(0.1);
    EXPECT_GT(Math::Distance(CameraAt(), hero->transform()->position() + follow->offset), 1.0f) << "eases, no jump";
    world.RunFor(4.0);
    // A steady walk leaves a steady lag of speed / smoothing behind the goal.
    ExpectNear(CameraAt(), hero->transform()->position() + follow->offset - Vector3(3.0f / follow->smoothing, 0, 0),
               0.05f);

    follow->ClearTarget();
    // The hero keeps walking after this, so an unchanged position proves that the camera has let
    // go.
    const Vector3 left = CameraAt();
    world.RunFor(1.0);
    ExpectNear(CameraAt(), left, 1e-5f);

    follow->SetTarget(hero->transform());
    world.Destroy(hero);
    world.Step(0.02);  // the hero goes at the end of this frame
    EXPECT_FALSE(follow->target) << "a destroyed target reads as none";
    const Vector3 lastSeen = CameraAt();
    world.RunFor(0.5);
    ExpectNear(CameraAt(), lastSeen, 1e-5f);
}

TEST_F(FollowCameraTest, EasingIsTheSameAtAnyFrameRateAndFollowsGameTime) {
    hero->transform()->SetPosition({5, 0, 5});
    const Vector3 goal = Vector3(5, 0, 5) + follow->offset;
    // The hero stands still here, so the goal is fixed and the remaining gap has an exact formula.
    const float startGap = Math::Distance(CameraAt(), goal);
    for (double fps : {30.0, 60.0, 144.0}) {
        cameraObject->transform()->SetPosition({-18, 16.26f, -26.38f});
        follow->SetTarget(hero->transform());
        world.RunFor(0.5, 1.0 / fps);
        follow->ClearTarget();
        // The gap shrinks by exp(-smoothing * t), here with t = 0.5 s, whatever the number of
        // steps. Moving by a fixed share of the gap per frame would give a different result at 30
        // and at 144 frames per second.
        EXPECT_NEAR(Math::Distance(CameraAt(), goal), startGap * std::exp(-follow->smoothing * 0.5f), 1e-3f) << fps;
    }

    cameraObject->transform()->SetPosition({-18, 16.26f, -26.38f});
    follow->SetTarget(hero->transform());
    world.time.timeScale = 0;
    world.RunFor(0.5);
    // With timeScale at 0 no game time passes, so the camera does not ease at all.
    ExpectNear(CameraAt(), {-18, 16.26f, -26.38f}, 1e-5f);
    // Zero smoothing means no easing: one step puts the camera on the goal, even with game time
    // still frozen.
    follow->smoothing = 0;
    world.Step(0.1);
    ExpectNear(CameraAt(), goal, 1e-5f);
}

// The story's fly-over: two 2-second legs, then the camera follows the hero.
TEST_F(FollowCameraTest, FliesOverInTwoLegsThenFollowsTheHero) {
    struct Legs {
        FollowCamera* follow;
        Transform* hero;
        Vector3 firstEnd{0}, secondEnd{0};
    } legs{follow, hero->transform()};
    // The callbacks reach everything through this one pointer. They run inside RunFor below, so
    // legs must live until the last flight is over.
    Legs* at = &legs;
    hero->transform()->SetPosition({30, 0, -50});
    follow->smoothing = 0;
    follow->SetTarget(hero->transform());  // a flight stops the following, or it would pull the camera back
    follow->FlyTo({-18, 16.26f, -26.38f}, 2).OnComplete([at] {
        at->firstEnd = at->follow->transform()->position();
        // The second leg starts from the first one's completion, so it sets out from the point
        // where the first ended.
        at->follow->FlyTo({22.4f, 16.26f, -40.8f}, 2).OnComplete([at] {
            at->secondEnd = at->follow->transform()->position();
            at->follow->SetTarget(at->hero);
        });
    });
    cameraObject->transform()->SetPosition({0, 20, 0});  // the start is read when the flight starts
    world.RunFor(1.0);
    const Vector3 midway = CameraAt();
    // One second into a two-second leg the camera must be clear of both ends, which rules out a
    // jump to either.
    EXPECT_GT(Math::Distance(midway, {0, 20, 0}), 1.0f);
    EXPECT_GT(Math::Distance(midway, {-18, 16.26f, -26.38f}), 1.0f);
    // This makes 3.9 s in all: the first leg ended at about 2 s and the second has about 0.1 s
    // left.
    world.RunFor(2.9);
    ExpectNear(legs.firstEnd, {-18, 16.26f, -26.38f}, 1e-4f);
    EXPECT_FALSE(follow->target) << "still on the second leg";
    // At about 4.1 s the second leg is over and its callback has set the hero as target again.
    world.RunFor(0.2);
    ExpectNear(legs.secondEnd, {22.4f, 16.26f, -40.8f}, 1e-4f);
    ASSERT_TRUE(follow->target);
    world.Step(1.0 / 60);
    // Smoothing is 0, so a single frame of following is enough to reach the goal.
    ExpectNear(CameraAt(), hero->transform()->position() + follow->offset, 1e-4f);
}
