/*
 * Builds each prefab kind of the catalog in a bare world and compares the result with a table of
 * expected names, tags, layers, components and child paths, then runs the lot briefly to see that
 * no error is logged. Further tests place a resource node's wreck, read the bullet template's
 * settings, and let real police shoot at the hero with and without an obstacle between them. The
 * fixture resets the object pool around every test and prepares the content before anything is
 * built. The shooting tests hand the bullet template to the managers first and only then build the
 * hero and the shooters.
 */
#include "content/Catalog.h"
#include "content/GameTypes.h"
#include "content/Scenes.h"
#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "game/player/GameControl.h"
#include "game/core/ObjectPool.h"
#include "game/core/Save.h"
#include "game/player/PlayerManager.h"
#include "game/player/PoliceManager.h"
#include "game/world/Bed.h"
#include "game/world/Good.h"
#include "game/world/PathChild.h"
#include "game/world/Paths.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/All.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// One row of the table. Name, tag and layer are compared exactly, while the two lists are
// minimums: a prefab may carry more components or children than its row names and still pass.
struct Expected {
    const char* name;
    const char* tag;
    int layer;
    std::vector<const char*> components; // on the built object itself
    // An empty list, as for the wall or the tree, leaves the children unchecked.
    std::vector<const char*> parts;      // paths below it
};

// Keyed by prefab kind, built on the first call and shared by reference afterwards. A kind added
// to the catalog needs a row here too, because the test below stops at a kind that has none.
const std::map<std::string, Expected>& Table() {
    static const std::map<std::string, Expected> table = {
        {PrefabKind::hero,
         {"Player",
          "Player",
          7,
          {"Rigidbody", "CapsuleCollider", "Animator", "PlayerManager"},
          {"target", "bulletPos", "hand/arms1", "hand/arms5", "hand/gun1", "hand/gun3", "blood/bloodBar", "left",
           "right", "payMoney", "payEnergy"}}},
        {PrefabKind::moneyNode, {"MoneyNode", "Facility", 0, {"MeshCollider", "Good"}, {"eff"}}},
        {PrefabKind::energyNode, {"EnergyNode", "Facility", 0, {"MeshCollider", "Good"}, {"eff"}}},
        {PrefabKind::yellowOreNode, {"YellowOreNode", "Facility", 0, {"MeshCollider", "Good"}, {"eff"}}},
        {PrefabKind::redOreNode, {"RedOreNode", "Facility", 0, {"MeshCollider", "Good"}, {"eff"}}},
        {PrefabKind::gearNode, {"GearNode", "Facility", 0, {"MeshCollider", "Good"}, {"eff", "car"}}},
        {PrefabKind::fence, {"fence", "Untagged", 0, {"BoxCollider", "Fence"}, {}}},
        {PrefabKind::door, {"DoorFrame", "Untagged", 0, {}, {"Door"}}},
        {PrefabKind::bystander,
         {"Ordinary", "Ordinary", 0, {"CapsuleCollider", "Animator", "Ordinary"}, {"blood/bloodBar", "eff"}}},
        {PrefabKind::police,
         {"Alien",
          "Police",
          6,
          {"CapsuleCollider", "Animator", "Ordinary", "PoliceManager"},
          {"bulletPos", "blood/bloodBar", "eff"}}},
        {PrefabKind::boss,
         {"Alien-6", "Police", 6, {"CapsuleCollider", "Animator", "Ordinary", "PoliceManager"}, {"boss"}}},
        {PrefabKind::bullet,
         {"bullet",
          "Untagged",
          0,
          {"Projectile", "ParticleCollisionInstance", "ParticleSystem", "Rigidbody", "SphereCollider"},
          {}}},
        {PrefabKind::wall, {"Wall", "Wall", 0, {"BoxCollider"}, {}}},
        {PrefabKind::obstacle, {"Obstacle", "Obstacle", 0, {"BoxCollider"}, {}}},
        {PrefabKind::ground, {"Ground", "Untagged", 0, {"MeshRenderer"}, {}}},
        {PrefabKind::tree, {"Tree", "Untagged", 0, {"MeshRenderer"}, {}}},
        {PrefabKind::armsStation,
         {"ArmsLevelUp",
          "Untagged",
          0,
          {"BoxCollider", "ArmsLevelUp"},
          {"upgrade", "board/lvText", "board/lvImg", "board/lv0/lv2Text0", "board/lv3/lv5Text2", "board/lv4"}}},
        {PrefabKind::gunStation,
         {"GunLevelUp",
          "Untagged",
          0,
          {"BoxCollider", "GunLevelUp"},
          {"upgrade", "board/lvText", "board/lvImg", "board/lv0/lv2Text0", "board/lv1/lv3Text2", "board/lv2"}}},
        {PrefabKind::finalStation,
         {"Finally", "Untagged", 0, {"MeshCollider", "Finally"}, {"upgrade", "lv0/board/lv3Text2", "lv1"}}},
        {PrefabKind::blindBox, {"BlindBox", "Untagged", 0, {"BoxCollider", "BlindBoxControl", "MeshRenderer"}, {"glow"}}},
    };
    return table;
}

// Looks at the object's own components and not at its children, so a collider on a child does not
// count. The names are compared as whole strings.
bool Has(const GameObject& go, const std::string& type) {
    for (const auto& c : go.Components())
        if (type == c->TypeName()) return true;
    return false;
}

struct PrefabTest : ::testing::Test {
    World world{{.echoLog = false}};
    PrefabTest() {
        ObjectPool::ResetInstance(world);
        PrepareContent(world);
    }
    // The destructor's body runs before the member world is destroyed, so the reset still gets a
    // live world.
    ~PrefabTest() override { ObjectPool::ResetInstance(world); }
};

// The check runs both ways: each row must name a kind the catalog knows, and each kind of the
// catalog must have a row. The built objects stay side by side under one level, so the steps at
// the end run all of them together.
TEST_F(PrefabTest, EveryKindBuildsWithItsNamesTagsLayersAndParts) {
    const Catalog& catalog = GameCatalog();
    std::set<std::string> kinds;
    for (const std::string& kind : catalog.PrefabKinds()) kinds.insert(kind);
    for (const auto& [kind, expected] : Table()) EXPECT_TRUE(kinds.count(kind)) << kind;
    Transform* level = world.CreateGameObject("Level")->transform();
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        // This has to stop the test and not just report, because the at() on the next line throws
        // for a kind that is absent.
        ASSERT_TRUE(Table().count(kind)) << "a kind without a row in this table";
        const Expected& e = Table().at(kind);
        GameObject* go = catalog.BuildPrefab(kind, world, level);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->name, e.name);
        EXPECT_EQ(go->tag, e.tag);
        EXPECT_EQ(go->layer(), e.layer);
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(go->transform()->parent(), level);
        for (const char* type : e.components) EXPECT_TRUE(Has(*go, type)) << type;
        // A type a kind owns is one a level can only set there, so the kind must carry it.
        for (const std::string& owned : catalog.FindPrefab(kind)->owns) EXPECT_TRUE(Has(*go, owned)) << owned;
        for (const char* part : e.parts) EXPECT_NE(go->transform()->Find(part), nullptr) << part;
    }
    // Woken and run, nothing complains, though no manager is in this world.
    for (int i = 0; i < 30; ++i) world.Step(1.0 / 60.0);
    // The thirty steps of 1/60 s above make half a second of play. Only lines of level Error fail
    // here; a warning passes.
    for (const LogLine& line : world.log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    EXPECT_FALSE(PrefabKit::TemplateRoot(world)->gameObject()->activeSelf()) << "templates never run themselves";
}

TEST_F(PrefabTest, ANodeHasItsWreckBesideItAndItsBurstAmongTheTemplates) {
    Transform* area = world.CreateGameObject("Area")->transform();
    GameObject* node = GameCatalog().BuildPrefab(PrefabKind::redOreNode, world, area);
    node->name = "Rock";
    node->transform()->SetLocalPosition(Vector3(4, 0, -2));
    node->transform()->SetLocalEulerAngles(Vector3(0, 30, 0));
    // Comes after the rename and the move because the wreck is expected to match both: the node
    // "Rock" at (4, 0, -2) gets a "Rock-bad" at the same local position. Comparing local positions
    // is enough, since both have the same parent.
    PlaceWreck(*node);
    Good* good = node->GetComponent<Good>();
    EXPECT_EQ(good->resourceType, ResourceType::RedOre);
    EXPECT_GT(good->modelValue, 0);
    ASSERT_TRUE(good->bad);
    EXPECT_EQ(good->bad->name, "Rock-bad");
    EXPECT_EQ(good->bad->transform()->parent(), area);
    EXPECT_EQ(good->bad->transform()->localPosition(), node->transform()->localPosition());
    EXPECT_FALSE(good->bad->activeSelf()) << "shown only when the node breaks";
    // The link runs both ways: the node's Good holds the wreck in bad, and the wreck's Bed holds
    // the node in good.
    EXPECT_EQ(good->bad->GetComponent<Bed>()->good.Get(), node);
    EXPECT_TRUE(good->eff->activeSelf());

    // The burst is a template under the inactive template root. Its own active flag can therefore
    // be on without it running, and a copy placed elsewhere starts active.
    ASSERT_TRUE(good->cube);
    EXPECT_TRUE(good->cube->transform()->IsChildOf(*PrefabKit::TemplateRoot(world)));
    EXPECT_TRUE(good->cube->activeSelf()) << "a copy from the pool starts shown";
    EXPECT_EQ(good->cube->transform()->localScale(), Vector3(0)) << "so the pop-up shows";
    EXPECT_NE(good->cube->GetComponent<Paths>(), nullptr);
    std::vector<PathChild*> pieces;
    // The true asks for inactive objects as well, which matters below a root that is switched off.
    good->cube->GetComponentsInChildren(pieces, true);
    EXPECT_GE(pieces.size(), 3u);

    MeshCollider* collider = node->GetComponent<MeshCollider>();
    ASSERT_TRUE(collider->sharedMesh());
    EXPECT_TRUE(collider->convex()) << "a solid the hero is pushed out of";
    // One step runs before the bounds are read, so the world has taken in the new node. The box
    // must then be more than 1 unit high with its underside within 0.05 of y = 0, the height the
    // node was placed at.
    world.Step(1.0 / 60.0);
    EXPECT_GT(collider->bounds().size().y, 1.0f);
    EXPECT_NEAR(collider->bounds().min.y, 0, 0.05f) << "standing on the ground";
}

TEST_F(PrefabTest, TheBulletFliesOnOneCollidingParticleAndMeetsObstaclesByTrigger) {
    // The same call, with the same parent, gives GameControl its bullet in the two shooting tests
    // below, so the settings checked here are the ones those shots rely on.
    GameObject* bullet = BuildBullet(world, PrefabKit::TemplateRoot(world));
    auto* particles = bullet->GetComponent<ParticleSystem>();
    EXPECT_TRUE(particles->collides);
    EXPECT_EQ(particles->simulationSpace, SimulationSpace::Local);
    EXPECT_TRUE(particles->playOnAwake) << "every reuse replays it";
    EXPECT_TRUE(bullet->GetComponent<SphereCollider>()->isTrigger());
    EXPECT_TRUE(bullet->GetComponent<Rigidbody>()->isKinematic) << "a trigger meets fixed obstacles only on a body";
}

// The real bullet, fired by the real police at the real hero: its particle's sweep is what hits.
TEST_F(PrefabTest, PoliceBulletsReachTheHeroAndABossCostsASixth) {
    GameObject* managers = world.CreateGameObject("Managers");
    managers->AddComponent<Save>();
    // The template is in place before any shooter is built or any step is run. The shots are
    // looked up in the pool under its name, "bullet".
    managers->AddComponent<GameControl>()->bullet = BuildBullet(world, PrefabKit::TemplateRoot(world));
    Transform* level = world.CreateGameObject("Level")->transform();
    PlayerManager* hero = GameCatalog().BuildPrefab(PrefabKind::hero, world, level)->GetComponent<PlayerManager>();
    // The loss is the share of a full bar that one hit takes: 1/15 for the police leaves about
    // 0.9333, 1/6 for the boss leaves about 0.8333.
    const struct {
        const char* kind;
        float loss;
    } shooters[] = {{PrefabKind::police, 1.0f / 15}, {PrefabKind::boss, 1.0f / 6}};
    for (const auto& shooter : shooters) {
        SCOPED_TRACE(shooter.kind);
        // Both shooters fire at the same hero, so the bar and the hit count go back to their start
        // each time. With tapNum left at 1 the loop below would end before its first step.
        hero->bloodBar->SetFillAmount(1);
        hero->tapNum = 0;
        GameObject* police = GameCatalog().BuildPrefab(shooter.kind, world, level);
        // Six units along z and turned half round, so the shooter faces back towards the hero, who
        // stays where it was built.
        police->transform()->SetLocalPosition(Vector3(0, 0, 6));
        police->transform()->SetLocalEulerAngles(Vector3(0, 180, 0));
        // The aiming clip fires at 0.4 s; the bullet covers the 6 units in 0.3 s.
        for (int i = 0; i < 50 && hero->tapNum == 0; ++i) world.Step(1.0 / 60.0);
        // The loop ends at the first hit, or after 50 steps, about 0.83 s. Aim and flight need
        // about 0.7 s, or 42 steps, which leaves a small margin. Slowing the clip or the bullet by
        // more than that makes this fail.
        EXPECT_EQ(hero->tapNum, 1);
        EXPECT_NEAR(hero->bloodBar->fillAmount(), 1 - shooter.loss, 1e-4f);
        EXPECT_TRUE(hero->blood->activeSelf());
        const auto* bullets = ObjectPool::Instance(world).List("bullet");
        ASSERT_NE(bullets, nullptr);
        // A null entry is accepted because the bullets of the first shooter are destroyed along
        // with it, and the pool's list may still hold their places during the second pass.
        for (const Ref<GameObject>& b : *bullets) EXPECT_FALSE(b && b->activeSelf()) << "back in the pool at its hit";
        // Its bullets, placed under its muzzle, go with it.
        world.Destroy(police);
        // Gives the removal a frame to take effect before the next shooter is built, so only one
        // fires at a time.
        world.Step(1.0 / 60.0);
    }
}

// An obstacle stops a bullet by its trigger, before anything behind it is hit.
TEST_F(PrefabTest, AnObstacleTakesTheBullet) {
    GameObject* managers = world.CreateGameObject("Managers");
    managers->AddComponent<Save>();
    managers->AddComponent<GameControl>()->bullet = BuildBullet(world, PrefabKit::TemplateRoot(world));
    Transform* level = world.CreateGameObject("Level")->transform();
    PlayerManager* hero = GameCatalog().BuildPrefab(PrefabKind::hero, world, level)->GetComponent<PlayerManager>();
    GameObject* crate = GameCatalog().BuildPrefab(PrefabKind::obstacle, world, level);
    // The crate stands between the hero and the police at z = 7, so a bullet meets it after about
    // 3 units.
    crate->transform()->SetLocalPosition(Vector3(0, 0, 4));
    GameObject* police = GameCatalog().BuildPrefab(PrefabKind::police, world, level);
    police->transform()->SetLocalPosition(Vector3(0, 0, 7));
    police->transform()->SetLocalEulerAngles(Vector3(0, 180, 0));
    // There is no early exit, because the test waits for something not to happen. At 6 units in
    // 0.3 s, the full 7 units would take 0.35 s after the 0.4 s of aiming, so the 1.5 s here are
    // ample for a hit on the hero.
    for (int i = 0; i < 90; ++i) world.Step(1.0 / 60.0);
    EXPECT_EQ(hero->tapNum, 0);
    // Without this, the zero hits above would also hold for police that never fired.
    const auto* bullets = ObjectPool::Instance(world).List("bullet");
    ASSERT_NE(bullets, nullptr) << "the police did shoot";
    // No null test is needed as in the test before, since this shooter is not destroyed and its
    // bullets remain.
    for (const Ref<GameObject>& b : *bullets) EXPECT_FALSE(b->activeSelf());
}

}  // namespace
