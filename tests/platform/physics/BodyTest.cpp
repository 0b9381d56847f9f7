/*
 * Steps small scenes and checks where bodies end up once the physics has separated them from
 * walls, floors and each other. Motion comes from a Walker offset, from Rigidbody velocity or
 * gravity, or from a position set by hand. Expected resting places are simple sums: the obstacle's
 * face plus or minus the mover's radius, or half its height when it stands on a floor. Scenes are
 * laid out first, then stepped, then read back through the transforms, so the number of steps
 * before a check is part of the expectation.
 */
#include "tests/platform/physics/PhysicsFixture.h"

#include <cmath>

namespace {

struct BodyTest : PhysicsTest {
    // The hero as the game builds it: a capsule 2 high with radius 0.5, moved by its controller.
    GameObject* Hero(const Vector3& position, const Vector3& stepPerPhysicsStep) {
        // The position is the capsule's middle: at y 1 it spans y 0 to 2.
        CapsuleCollider* capsule = Capsule("Player", position, 0.5f, 2);
        GameObject* go = capsule->gameObject();
        go->AddComponent<Rigidbody>();
        go->AddComponent<Walker>()->step = stepPerPhysicsStep;
        return go;
    }
    Vector3 At(GameObject* go) const { return go->transform()->position(); }
};

}  // namespace

TEST_F(BodyTest, WalkingIntoAWallStopsAtItsSurface) {
    Box("wall", {0, 1, 5}, {10, 2, 1});  // its face at z 4.5
    GameObject* hero = Hero({0, 1, 0}, {0, 0, 0.18f});
    float furthest = 0;
    // Free walking would cover 60 * 0.18 = 10.8. The limit is crossed on the 23rd step (4.14), so
    // the remaining steps push against the wall again and again.
    for (int i = 0; i < 60; ++i) {
        world.Step(0.02);
        furthest = std::max(furthest, At(hero).z);
    }
    // The face at 4.5 less the radius of 0.5.
    EXPECT_NEAR(At(hero).z, 4.0f, 1e-4f);
    EXPECT_LE(furthest, 4.0f + 1e-4f) << "never inside the wall after a step";
    EXPECT_NEAR(At(hero).x, 0, 1e-5f);
    EXPECT_NEAR(At(hero).y, 1, 1e-5f);

    // Pushed out in a step and read by nobody since: a later move by hand is still seen.
    hero->GetComponent<Walker>()->step = Vector3(0, 0, 0.18f);
    world.Step(0.02);
    // The probe ends at z 4.1 and the wall starts at 4.5, so only the hero can answer.
    EXPECT_EQ(Overlap({0, 1, 4}, 0.1f), Names{"Player"});
    // No step runs between this move and the query, so the query itself has to pick up the new
    // position.
    hero->transform()->SetPosition({0, 1, -10});
    EXPECT_EQ(Overlap({0, 1, -10}, 0.1f), Names{"Player"});
}

TEST_F(BodyTest, WalkingAtAnAngleSlidesAlongTheWall) {
    Box("wall", {0, 1, 5}, {100, 2, 1});
    // Splits a stride of 0.18 evenly over x and z, about 0.127 each.
    const float d = 0.18f / std::sqrt(2.0f);
    GameObject* hero = Hero({0, 1, 3.5f}, {d, 0, d});
    Steps(10);  // touching from the fourth step on
    // Measured only after contact, so the difference below holds nothing but sliding: ten strides
    // of d, about 1.27.
    const Vector3 before = At(hero);
    Steps(10);
    EXPECT_NEAR(At(hero).z, 4.0f, 1e-4f);
    EXPECT_NEAR(At(hero).x - before.x, 10 * d, 1e-3f) << "the part along the wall is kept";
}

TEST_F(BodyTest, ACornerStopsBothWays) {
    Box("north", {0, 1, 5}, {20, 2, 1});
    Mesh("east", {5, 1, 0}, CollisionMesh::Box({1, 2, 20}), false);  // a triangle wall stops it too
    GameObject* hero = Hero({0, 1, 0}, {0.1f, 0, 0.1f});
    // Unhindered, the hero would reach 8 on both axes. Both faces lie at 4.5, so the radius leaves
    // 4.0 each way, and neither push may undo the other.
    Steps(80);
    EXPECT_NEAR(At(hero).x, 4.0f, 1e-3f);
    EXPECT_NEAR(At(hero).z, 4.0f, 1e-3f);
}

TEST_F(BodyTest, VelocityMovesTheBodyAndLosesThePartIntoAWall) {
    Box("wall", {0, 1, 5}, {100, 2, 1});
    GameObject* hero = Hero({0, 1, 0}, {0, 0, 0});
    auto* body = hero->GetComponent<Rigidbody>();
    body->velocity = {1, 0, 10};
    Steps(10);  // 0.2 s
    EXPECT_NEAR(At(hero).x, 0.2f, 1e-4f);
    EXPECT_NEAR(At(hero).z, 2.0f, 1e-4f);
    // Now 0.6 s in all: z would be 6 without the wall, while x goes on to 0.6.
    Steps(20);
    EXPECT_NEAR(At(hero).z, 4.0f, 1e-4f);
    EXPECT_NEAR(body->velocity.z, 0, 1e-4f);
    EXPECT_NEAR(body->velocity.x, 1, 1e-5f);
    EXPECT_NEAR(At(hero).x, 0.6f, 1e-3f);
}

TEST_F(BodyTest, GravityPullsABodyOntoTheFloorWhereItRests) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* hero = Hero({0, 3, 0}, {0, 0, 0});
    hero->GetComponent<Rigidbody>()->useGravity = true;
    // Two seconds of falling and resting. The floor's top is y 0 and half the capsule's height is
    // 1, hence the resting height of 1.
    Steps(100);
    EXPECT_NEAR(At(hero).y, 1.0f, 0.01f);
    EXPECT_GT(At(hero).y, 1.0f - 0.01f);
}

TEST_F(BodyTest, KinematicBodiesAndFrozenAxesAreNotPushed) {
    Box("block", {0, 0, 0}, Vector3(2));
    // The block ends at z 1 and the capsule's side reaches back to 0.7, an overlap of 0.3 that has
    // to stay.
    GameObject* mover = Capsule("mover", {0, 0, 1.2f}, 0.5f, 2)->gameObject();
    mover->AddComponent<Rigidbody>()->isKinematic = true;
    Steps(3);
    EXPECT_EQ(At(mover), Vector3(0, 0, 1.2f)) << "kinematic: stays where it is put";

    // A body held in height next to the block's top edge goes sideways only.
    GameObject* held = Sphere("held", {3, 1.3f, 0}, 0.5f)->gameObject();
    auto* body = held->AddComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::FreezePositionY;
    held->transform()->SetPosition({1.2f, 1.3f, 0});  // overlaps the edge at (1, 1)
    // Distance from the sphere's centre to the block's top edge; both lie in the plane z 0, so
    // this is also the distance to the block while the centre is beyond that edge.
    auto gap = [&] { return Math::Magnitude(At(held) - Vector3(1, 1, 0)); };
    // With y frozen 0.3 above the edge, the sphere is clear at x = 1 + sqrt(0.25 - 0.09) = 1.4.
    // Ten steps leave room to get there gradually, and the checks inside catch an overshoot on the
    // way.
    for (int i = 0; i < 10; ++i) {
        Steps(1);
        EXPECT_FLOAT_EQ(At(held).y, 1.3f);
        EXPECT_LE(gap(), 0.5f + 1e-4f) << "never pushed further than the edge asks";
    }
    EXPECT_NEAR(gap(), 0.5f, 1e-3f) << "out of the block, touching its edge";
}

TEST_F(BodyTest, AKinematicBodyPushesADynamicOneAhead) {
    GameObject* door = Box("door", {0, 1, 2}, {4, 2, 0.2f})->gameObject();
    door->AddComponent<Rigidbody>()->isKinematic = true;
    door->AddComponent<Walker>()->step = {0, 0, 0.05f};
    // The hero's near side is at z 2.5, so the door's face at 2.1 travels 0.4, eight strides,
    // before it starts pushing.
    GameObject* hero = Hero({0, 1, 3}, {0, 0, 0});
    Steps(40);  // the door's face reaches z 2.1 + 0.05 * 40
    EXPECT_NEAR(At(door).z, 4, 1e-4f);
    EXPECT_NEAR(At(hero).z, 4.1f + 0.5f, 1e-3f);
}

TEST_F(BodyTest, TwoBodiesShareThePushAndChildCollidersMoveWithTheirBody) {
    GameObject* left = Sphere("left", {-0.4f, 0, 0}, 0.5f)->gameObject();
    GameObject* right = Place("right", {0.4f, 0, 0});
    // The collider sits on a child without a body of its own, so the push has to move the parent.
    world.CreateGameObject("part", right->transform())->AddComponent<SphereCollider>()->SetRadius(0.5f);
    right->AddComponent<Rigidbody>();
    left->AddComponent<Rigidbody>();
    Steps(1);
    // The centres start 0.8 apart and the radii add up to 1; each body takes half of the 0.2
    // overlap.
    EXPECT_NEAR(At(left).x, -0.5f, 1e-4f);
    EXPECT_NEAR(At(right).x, 0.5f, 1e-4f);

    // A body's own colliders never push each other.
    world.CreateGameObject("second part", right->transform())->AddComponent<BoxCollider>();
    Steps(2);
    EXPECT_NEAR(At(right).x, 0.5f, 1e-4f);
    EXPECT_EQ(world.Find("part")->GetComponent<Collider>()->attachedRigidbody(), right->GetComponent<Rigidbody>());
}

TEST_F(BodyTest, TriggersAndIgnoredLayersDoNotBlock) {
    Box("pad", {0, 1, 3}, {4, 2, 1})->SetTrigger(true);
    Box("ghost wall", {0, 1, 6}, {4, 2, 1})->gameObject()->SetLayer(9);
    physics.IgnoreLayerCollision(9, 0);
    // Set as (9, 0) and read as (0, 9): the setting belongs to the pair, whichever layer is named
    // first.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(0, 9));
    GameObject* hero = Hero({0, 1, 0}, {0, 0, 0.2f});
    Steps(50);
    // The full 50 * 0.2, so neither the pad nor the ghost wall cost the hero any distance.
    EXPECT_NEAR(At(hero).z, 10, 1e-3f);
    // A layer out of range is reported in the world's log, which the next line reads.
    physics.IgnoreLayerCollision(40, 0);
    EXPECT_TRUE(world.log.Contains("layers run from 0 to 31"));
}
