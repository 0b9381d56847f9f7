// Every prefab kind has a look of its own, and what the game fades or hides is what is drawn.

#include "content/Catalog.h"
#include "content/GameTypes.h"
#include "content/prefabs/Palette.h"
#include "content/prefabs/Prefabs.h"
#include "game/core/ObjectPool.h"
#include "game/world/Disappear.h"
#include "game/world/Good.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// The pool is reset before and after each test, so none starts with objects pooled by another. The
// destructor body runs before members are destroyed, so world is still alive for the second reset.
struct LookTest : ::testing::Test {
    World world{{.echoLog = false}};
    LookTest() { ObjectPool::ResetInstance(world); }
    ~LookTest() override { ObjectPool::ResetInstance(world); }

    std::vector<MeshRenderer*> Renderers(GameObject* go) {
        std::vector<MeshRenderer*> out;
        go->GetComponentsInChildren(out, true);
        return out;
    }
};

}  // namespace

// Kinds are told apart by the address of their mesh, so two kinds sharing one Mesh fail even if
// their colours differ. The built objects stay in the world during the loop, which keeps an
// address from being freed and reused by a later kind.
TEST_F(LookTest, EveryKindIsDrawnAndKindsDiffer) {
    const Catalog& catalog = GameCatalog();
    std::set<const Mesh*> meshes;
    for (const std::string& kind : catalog.PrefabKinds()) {
        if (kind == PrefabKind::bullet) continue;  // its particle is its look
        GameObject* go = catalog.BuildPrefab(kind, world);
        ASSERT_NE(go, nullptr) << kind;
        const MeshRenderer* own = go->GetComponent<MeshRenderer>();
        ASSERT_NE(own, nullptr) << kind << " has no look of its own";
        ASSERT_TRUE(own->mesh) << kind;
        // Rules out a bare quad with its 2 triangles; a plain box with 12 would pass.
        EXPECT_GT(own->mesh->TriangleCount(), 10u) << kind;
        // insert() reports false in .second when an earlier kind already put this mesh in the set.
        EXPECT_TRUE(meshes.insert(own->mesh.get()).second) << kind << " looks like another kind";
    }
}

TEST_F(LookTest, NodesPiecesAndWrecksWearTheirResourcesColour) {
    for (ResourceType type : {ResourceType::Money, ResourceType::Energy, ResourceType::YellowOre, ResourceType::RedOre,
                              ResourceType::Gear}) {
        GameObject* node = BuildNode(world, nullptr, type);
        Good* good = node->GetComponent<Good>();
        ASSERT_TRUE(good->cube);
        for (MeshRenderer* piece : Renderers(good->cube.Get()))
            EXPECT_EQ(piece->material().color, Palette::Resource(type)) << int(type);
        ASSERT_TRUE(good->bad);
        EXPECT_FALSE(Renderers(good->bad.Get()).empty()) << "the wreck is drawn too";
    }
}

TEST_F(LookTest, CharactersCastShadowsAndTheHerosWeaponsShowOnlyWhenDrawn) {
    GameObject* hero = BuildHero(world, nullptr);
    EXPECT_TRUE(hero->GetComponent<MeshRenderer>()->castShadow);
    EXPECT_TRUE(BuildPolice(world, nullptr, true)->GetComponent<MeshRenderer>()->castShadow);
    // One frame has to run before the render list is read.
    world.Step(1.0 / 60);
    // Held by reference, so the second count below sees the list as it is after the sword is
    // switched on, with no further step.
    const auto& drawn = world.Get<RenderList>().Renderers();
    Transform* sword = hero->transform()->Find("hand/arms2");
    ASSERT_NE(sword, nullptr);
    MeshRenderer* look = sword->GetComponent<MeshRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), look), 0) << "weapons wait hidden";
    sword->gameObject()->SetActive(true);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), look), 1);
}

// The broken door's fade is what is seen: the frame's first material goes to nothing in 0.3 s,
// then door and frame are hidden.
TEST_F(LookTest, ABrokenDoorFadesItsFrameOut) {
    GameObject* frame = BuildDoor(world, nullptr);
    world.Step(1.0 / 60);
    Disappear* door = frame->GetComponentInChildren<Disappear>();
    MeshRenderer* look = frame->GetComponent<MeshRenderer>();
    ASSERT_NE(door, nullptr);
    ASSERT_NE(look, nullptr);
    // The last round also runs 0.25 s after the breaking tap, so the fade is already under way
    // when the loop ends.
    for (int hit = 0; hit < Disappear::hitsToBreak; ++hit) {
        door->Tap();
        world.RunFor(0.25);
    }
    // 0.05 s into the fade.
    EXPECT_LT(look->material().color.a, 1);
    // An even fade over 0.3 s would stand near 0.83 here and near 0.33 after the next 0.15 s, on
    // either side of the 0.5 limit.
    EXPECT_GT(look->material().color.a, 0.5f);
    world.RunFor(0.15);
    EXPECT_LT(look->material().color.a, 0.5f);
    EXPECT_TRUE(frame->activeSelf());
    // Brings the fade to 0.35 s, just past its 0.3 s end, so both objects must now be hidden.
    world.RunFor(0.15);
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_FALSE(door->gameObject()->activeSelf());
}
