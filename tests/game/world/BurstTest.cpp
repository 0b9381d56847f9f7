/*
 * Follows a pooled burst through its one-second life: the root grows from nothing, its pieces wait
 * half a second, then fly to a target while shrinking, and the whole returns to the pool with its
 * starting pose restored. The fixture builds the template by hand and spawns copies of it under a
 * common parent. The tests stop the clock at chosen moments of the flight and compare positions
 * and scales.
 */
#include "game/core/ObjectPool.h"
#include "game/player/PlayerManager.h"
#include "game/world/PathChild.h"
#include "game/world/Paths.h"

#include <gtest/gtest.h>

namespace {

// A resource node's burst: a root at scale 0 with two pieces, thrown at the hero's aim point.
class BurstTest : public ::testing::Test {
protected:
    void SetUp() override {
        ObjectPool::ResetInstance(world);
        GameObject* prefabs = world.CreateGameObject("prefabs");
        // The template is kept from playing by its inactive parent, not by its own flag, so even
        // the first copy, spawned under an active parent, is visible and runs.
        prefabs->SetActive(false);
        aim = world.CreateGameObject("target");
        aim->transform()->SetPosition({10, 1, 0});
        cube = world.CreateGameObject("cube", prefabs->transform());
        cube->transform()->SetLocalScale(Vector3(0));
        cube->AddComponent<Paths>();
        for (float x : {-1.0f, 1.0f}) {
            GameObject* piece = world.CreateGameObject("piece", cube->transform());
            piece->transform()->SetLocalPosition({x, 0, 0});
            piece->transform()->SetLocalScale(Vector3(0.5f));
            piece->AddComponent<PathChild>()->target = aim->transform();
        }
        resourceParent = world.CreateGameObject("resourceParent");
    }
    void TearDown() override { ObjectPool::ResetInstance(world); }

    Transform* Spawn() { return ObjectPool::Instance(world).Spawn("Money", cube, {0, 0, 0}, resourceParent->transform()); }

    World world{{.echoLog = false}};
    GameObject* aim = nullptr;
    GameObject* cube = nullptr;
    GameObject* resourceParent = nullptr;
};

TEST_F(BurstTest, PopsUpThenPiecesFlyInAnArcIntoTheTargetAndTheBurstReturns) {
    Transform* root = Spawn();
    Transform* piece = root->GetChild(1);
    world.RunFor(0.25);
    EXPECT_GT(root->localScale().x, 0.3f);
    EXPECT_LT(root->localScale().x, 1.0f);
    world.RunFor(0.2);
    EXPECT_NEAR(root->localScale().x, 1.0f, 0.02f);
    EXPECT_EQ(piece->localPosition(), Vector3(1, 0, 0)) << "pieces wait for 0.5 s";

    // Now at 0.75 s, halfway through the flight from 0.5 s to 1 s. A straight path would be near y
    // = 0.5 here, and the scale has dropped from 0.5 to about 0.25.
    world.RunFor(0.3);
    EXPECT_GT(piece->position().y, 1.5f) << "above the straight line to the target";
    EXPECT_NEAR(piece->localScale().x, 0.25f, 0.03f);
    world.RunFor(0.2);
    EXPECT_LT(Math::Distance(piece->position(), aim->transform()->position()), 1.5f);

    world.RunFor(0.1);
    EXPECT_FALSE(root->gameObject()->activeSelf()) << "gone at 1 s";
    EXPECT_EQ(root->localScale(), Vector3(0));
    EXPECT_EQ(piece->localPosition(), Vector3(1, 0, 0)) << "ready for the next spawn";
    EXPECT_EQ(piece->localScale(), Vector3(0.5f));

    EXPECT_EQ(Spawn(), root);
    world.RunFor(0.25);
    EXPECT_GT(root->localScale().x, 0.3f);
    EXPECT_LT(root->localScale().x, 1.0f) << "pops up again from nothing";
}

TEST_F(BurstTest, PiecesAimAtWhereTheTargetWasWhenTheyLeft) {
    Transform* root = Spawn();
    Transform* piece = root->GetChild(0);
    // The pieces left at 0.5 s, so the move below comes just after they fixed their destination.
    // The second run stops at 0.98 s, before the return at 1 s puts them back in their starting
    // pose.
    world.RunFor(0.55);
    aim->transform()->SetPosition({-20, 0, 0});
    world.RunFor(0.43);
    EXPECT_LT(Math::Distance(piece->position(), Vector3(10, 1, 0)), 1.0f);
}

TEST_F(BurstTest, PiecesWithoutATargetFlyIntoTheHerosAimPoint) {
    GameObject* hero = world.CreateGameObject("Player");
    GameObject* heroAim = world.CreateGameObject("target", hero->transform());
    // The fixture's own object named "target" stands at (10, 1, 0), far from here, so landing near
    // this point shows that the hero's target field was used.
    heroAim->transform()->SetPosition({0, 1, 8});
    hero->AddComponent<PlayerManager>()->target = heroAim;
    std::vector<PathChild*> pieces;
    cube->GetComponentsInChildren(pieces, true);
    // Cleared on the template before the first spawn, so that the copies start without a target.
    for (PathChild* piece : pieces) piece->target = nullptr;

    Transform* piece = Spawn()->GetChild(0);
    world.RunFor(0.98);
    EXPECT_LT(Math::Distance(piece->position(), Vector3(0, 1, 8)), 1.0f);
}

}  // namespace
