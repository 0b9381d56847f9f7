/*
 * Checks when a particle effect hides itself after its last particle dies, and how pooled and
 * scene effects differ in this. The helpers build hidden effects with known lifetimes; the tests
 * spawn or show them, then step simulated time to either side of a half-second check. gtest builds
 * a new fixture per test, so each one starts with its own world and clock.
 */
#include "game/core/ObjectPool.h"
#include "game/world/CFX_AutoDestructShurikenOne.h"
#include "platform/particles/ParticleSystem.h"

#include <gtest/gtest.h>

namespace {

class AutoDestructTest : public ::testing::Test {
protected:
    void SetUp() override { ObjectPool::ResetInstance(world); }
    // gtest calls TearDown before it destroys the fixture's members, so the world passed here is
    // still alive.
    void TearDown() override { ObjectPool::ResetInstance(world); }

    // An effect whose particles all die `lifetime` seconds after it is shown.
    GameObject* Effect(const char* name, float lifetime, bool onlyDeactivate, Transform* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name, parent);
        // Hidden before the components go on, so its time starts when a test shows it, not while
        // it is being built.
        go->SetActive(false);
        AddBurst(go, lifetime);
        go->AddComponent<CFX_AutoDestructShurikenOne>()->OnlyDeactivate = onlyDeactivate;
        return go;
    }
    static void AddBurst(GameObject* go, float lifetime) {
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->looping = false;
        ps->duration = 0.1f;
        ps->rateOverTime = 0;
        // One burst of three at time 0 and no steady emission: with equal lifetime bounds, the
        // particles all die together.
        ps->burstTimes = {0};
        ps->burstCounts = {3};
        ps->startLifetime = {lifetime, lifetime};
    }

    World world{{.echoLog = false}};
};

TEST_F(AutoDestructTest, PooledEffectReturnsAtTheFirstCheckAfterItsParticlesDie) {
    GameObject* blow = Effect("Blow", 0.8f, false);
    GameObject* target = world.CreateGameObject("fence");
    Transform* fx = ObjectPool::Instance(world).Spawn("Blow", blow, {}, target->transform());
    ASSERT_FALSE(fx->gameObject()->activeSelf()) << "a hidden template's first copy stays hidden";
    fx = ObjectPool::Instance(world).Spawn("Blow", blow, {}, target->transform());
    ASSERT_TRUE(fx->gameObject()->activeSelf());
    world.RunFor(0.95);
    EXPECT_TRUE(fx->gameObject()->activeSelf()) << "checked at 0.5 s, still alive then";
    world.RunFor(0.1);
    EXPECT_FALSE(fx->gameObject()->activeSelf()) << "dead at the 1.0 s check";

    // Reused: replays and returns again.
    Transform* again = ObjectPool::Instance(world).Spawn("Blow", blow, {}, target->transform());
    EXPECT_EQ(again, fx);
    // Time counts from the new showing: 0.6 s is past the first check, 1.1 s past the second.
    world.RunFor(0.6);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    world.RunFor(0.5);
    EXPECT_FALSE(again->gameObject()->activeSelf());
}

TEST_F(AutoDestructTest, ChildParticlesKeepTheEffectOut) {
    GameObject* knife = Effect("Knife", 0.3f, false);
    // The effect's own particles die at 0.3 s, the trail's at 1.7 s. The checks at 0.5, 1.0 and
    // 1.5 s still find the trail alive, so the effect goes at 2.0 s, between the stops at 1.95 s
    // and 2.05 s.
    AddBurst(world.CreateGameObject("trail", knife->transform()), 1.7f);
    ObjectPool::Instance(world).Spawn("Knife", knife, {}, nullptr);
    Transform* fx = ObjectPool::Instance(world).Spawn("Knife", knife, {}, nullptr);
    world.RunFor(1.95);
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    world.RunFor(0.1);
    EXPECT_FALSE(fx->gameObject()->activeSelf());
}

TEST_F(AutoDestructTest, SceneEffectIsHiddenOnlyWhenAskedTo) {
    GameObject* hides = Effect("hides", 0.2f, true);
    GameObject* stays = Effect("stays", 0.2f, false);
    hides->SetActive(true);
    stays->SetActive(true);
    world.RunFor(1.2);
    EXPECT_FALSE(hides->activeSelf());
    EXPECT_TRUE(stays->activeSelf()) << "no pool holds it, so the return changes nothing";
    EXPECT_FALSE(stays->GetComponent<ParticleSystem>()->IsAlive());
}

TEST_F(AutoDestructTest, WithoutAParticleSystemNothingHappens) {
    GameObject* bare = world.CreateGameObject("bare");
    bare->AddComponent<CFX_AutoDestructShurikenOne>();
    world.RunFor(2.0);
    EXPECT_TRUE(bare->activeSelf());
    EXPECT_EQ(world.scheduler.RoutineCount(), 0u);
}

}  // namespace
