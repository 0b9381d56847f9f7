/*
 * Checks how particles meet colliders and how the object that owns the system is told. Walls stand
 * across the +z axis, a burst is fired at them, and a HitLog on the emitter's object records the
 * name of each object hit. Notices are gathered per object hit and not per particle, so one burst
 * striking one wall in one step yields one entry. The layer mask, triggers, lifetime loss on
 * impact and movement of the emitter itself are varied around that setup.
 */
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace {

// Notes every particle notice its object receives; can hide its object on the first, as a
// pooled bullet does.
class HitLog : public ComponentOf<HitLog> {
public:
    std::vector<std::string> hits;
    bool hideOnHit = false;

    // The name is stored before hiding, so the notice that causes the hiding is still counted.
    void OnParticleCollision(GameObject* other) override {
        hits.push_back(other->name);
        if (hideOnHit) gameObject()->SetActive(false);
    }
};

class ParticleCollisionTest : public ::testing::Test {
protected:
    // The box is centred on its position: a wall at z = 5 with depth 1 has its near face at 4.5,
    // which the timings below rely on.
    GameObject* Wall(const char* name, const Vector3& at, const Vector3& size, int layer = 0) {
        GameObject* go = world.CreateGameObject(name);
        go->transform()->SetPosition(at);
        go->SetLayer(layer);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    // Particles straight ahead (+z) at `speed`, from a disc of `radius`.
    ParticleSystem* Gun(GameObject* go, int count, float speed, float radius = 0) {
        // Everything is set before Play, and the single burst at time 0 then fires in the first
        // step. Tests may still change settings after this returns, as long as no step has run.
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->looping = false;
        ps->duration = 0.1f;
        ps->rateOverTime = 0;
        ps->burstTimes = {0};
        ps->burstCounts = {count};
        // Longer than any run here, so a particle that disappears was killed by a hit and did not
        // simply expire.
        ps->startLifetime = {5, 5};
        ps->startSpeed = {speed, speed};
        ps->shapeAngle = 0;
        ps->shapeRadius = radius;
        ps->collides = true;
        ps->Play(false);
        return ps;
    }

    World world{{.echoLog = false}};
};

TEST_F(ParticleCollisionTest, HitKillsTheParticlesAndTellsTheOwnerOnceWithTheObjectHit) {
    Wall("wall", {0, 0, 5}, {10, 10, 1});
    GameObject* bullet = world.CreateGameObject("bullet");
    auto* log = bullet->AddComponent<HitLog>();
    // With radius 0 and one speed the five fly as one point and reach the face at 4.5 after 0.225
    // s, in the same step.
    ParticleSystem* ps = Gun(bullet, 5, 20);
    world.RunFor(0.5);
    EXPECT_EQ(log->hits, std::vector<std::string>{"wall"}) << "five particles, one object, one step";
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleCollisionTest, OneNoticePerObjectHitUnlessTheFirstHidesTheOwner) {
    for (bool hide : {false, true}) {
        // A fresh world for each case, since hiding the owner would carry over into the next.
        World w{{.echoLog = false}};
        // Two walls 5 wide centred at -2.5 and 2.5 meet at x = 0, so a disc of radius 2 faces both
        // at the same distance.
        for (float x : {-2.5f, 2.5f}) {
            GameObject* wall = w.CreateGameObject(x < 0 ? "left" : "right");
            wall->transform()->SetPosition({x, 0, 5});
            wall->AddComponent<BoxCollider>()->SetSize({5, 10, 1});
        }
        GameObject* bullet = w.CreateGameObject("bullet");
        auto* log = bullet->AddComponent<HitLog>();
        log->hideOnHit = hide;
        auto* ps = bullet->AddComponent<ParticleSystem>();
        ps->looping = false;
        ps->rateOverTime = 0;
        ps->burstTimes = {0};
        // Enough particles for both halves of the disc to get some; with very few, one wall could
        // be missed by chance.
        ps->burstCounts = {40};
        ps->startSpeed = {20, 20};
        ps->shapeAngle = 0;
        ps->shapeRadius = 2;
        ps->collides = true;
        ps->Play(false);
        // Both walls are struck in the same step. When the first notice hides the owner, the
        // notice for the second wall must be dropped even though its hit was already found.
        w.RunFor(0.5);
        EXPECT_EQ(log->hits.size(), hide ? 1u : 2u) << (hide ? "hidden by the first notice" : "both walls");
    }
}

TEST_F(ParticleCollisionTest, MaskAndTriggersLetParticlesThrough) {
    Wall("ghost", {0, 0, 3}, {10, 10, 1}, 6);
    Wall("sensor", {0, 0, 4}, {10, 10, 1})->GetComponent<BoxCollider>()->SetTrigger(true);
    GameObject* bullet = world.CreateGameObject("bullet");
    auto* log = bullet->AddComponent<HitLog>();
    ParticleSystem* ps = Gun(bullet, 3, 20);
    // All layers except 6. The masked ghost and the trigger both stand in front of the real wall,
    // so a wrong filter would show up as another name in the log.
    ps->collisionMask = int(~Physics::LayerBit(6));
    Wall("wall", {0, 0, 8}, {10, 10, 1});
    world.RunFor(0.6);
    EXPECT_EQ(log->hits, std::vector<std::string>{"wall"});
}

TEST_F(ParticleCollisionTest, SurvivorBouncesBack) {
    Wall("wall", {0, 0, 5}, {10, 10, 1});
    GameObject* bullet = world.CreateGameObject("bullet");
    bullet->AddComponent<HitLog>();
    ParticleSystem* ps = Gun(bullet, 1, 10);
    // A small loss leaves the particle alive after the impact; with the default used in the tests
    // above, the first hit is fatal.
    ps->collisionLifetimeLoss = 0.1f;
    // At speed 10 the face is reached after 0.45 s, which leaves 0.15 s of flight back.
    world.RunFor(0.6);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_LT(ps->Particles()[0].velocity.z, 0.0f);
    EXPECT_LT(ps->WorldPosition(ps->Particles()[0]).z, 4.5f) << "stays on the near side";
}

TEST_F(ParticleCollisionTest, LocalParticlesCarriedThroughAWallByTheirEmitterHitIt) {
    Wall("wall", {0, 0, 5}, {10, 10, 1});
    GameObject* bullet = world.CreateGameObject("bullet");
    auto* log = bullet->AddComponent<HitLog>();
    // Speed 0 means the particle does not move relative to its emitter, so a sweep based on its
    // own velocity would find nothing.
    Gun(bullet, 1, 0);
    // Lets the particle be born on the near side, giving the next step a world position to sweep
    // from.
    world.RunFor(0.1);
    // Carries the particle from z = 0 to 10, across the wall at 4.5 to 5.5, without it resting
    // inside the wall at any step.
    bullet->transform()->SetPosition({0, 0, 10});
    world.RunFor(0.1);
    EXPECT_EQ(log->hits, std::vector<std::string>{"wall"});
}

}  // namespace
