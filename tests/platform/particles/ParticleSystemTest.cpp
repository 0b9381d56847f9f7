/*
 * Follows a particle system through its life: play, emit by burst or rate, age, stop, hide, show
 * again and copy. Each test configures a system, runs the world for a known time and compares
 * particleCount, isEmitting and IsAlive with what the clock allows. Emitting and being alive are
 * separate: a system is alive while it emits or still has particles, and IsAlive can include the
 * children. Settings may be changed after Play because the first burst is born when the world next
 * steps.
 */
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleWorld.h"

#include <gtest/gtest.h>

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // A one-shot: a burst at the start and no steady rate.
    ParticleSystem* Burst(GameObject* go, int count, float lifetime) {
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->looping = false;
        ps->duration = 0.5f;
        ps->rateOverTime = 0;
        ps->burstTimes = {0};
        ps->burstCounts = {count};
        ps->startLifetime = {lifetime, lifetime};
        ps->Play(false);  // added to an active object after its OnEnable chance
        return ps;
    }

    World world{{.echoLog = false}};
};

// The checks fall at 0.1, 0.6, 0.95 and 1.05 s: after the burst, past the 0.5 s duration, just
// before the one-second lifetime ends and just after it.
TEST_F(ParticleSystemTest, ParticlesLiveTheirLifetimeThenTheSystemIsDead) {
    ParticleSystem* ps = Burst(world.CreateGameObject("fx"), 5, 1.0f);
    world.RunFor(0.1);
    EXPECT_EQ(ps->particleCount(), 5);
    world.RunFor(0.5);
    EXPECT_FALSE(ps->isEmitting()) << "a one-shot stops emitting at the end of its duration";
    EXPECT_TRUE(ps->IsAlive());
    world.RunFor(0.35);
    EXPECT_EQ(ps->particleCount(), 5);
    world.RunFor(0.1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ChildrenKeepTheWholeEffectAlive) {
    GameObject* root = world.CreateGameObject("fx");
    GameObject* child = world.CreateGameObject("sparks", root->transform());
    // A burst of 0 gives the parent no particles of its own, so after its 0.5 s duration only the
    // child can keep the effect alive.
    ParticleSystem* parent = Burst(root, 0, 0.1f);
    Burst(child, 3, 2.0f);
    world.RunFor(0.7);
    // With false the system answers for itself, with true for its children as well. The child's
    // particles last 2 s, so by 2.2 s both answers are no.
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true));
    world.RunFor(1.5);
    EXPECT_FALSE(parent->IsAlive(true));
}

TEST_F(ParticleSystemTest, RateAndLoopingBurstsEmitOverTime) {
    struct Case {
        const char* what;
        float rate;
        bool looping;
        std::vector<float> burstTimes;
        double seconds;
        int expected;
    };
    // Expected counts: 50 a second for a single one-second pass; bursts of 2 at 0, 0.5 and 1.0 s
    // make 6 by 1.05 s; bursts at 0.25 and 0.75 s make 4 by 0.9 s.
    const Case cases[] = {
        {"rate over a one-second loop", 50, false, {}, 2.0, 50},
        {"a burst at each loop start", 0, true, {0}, 1.05, 6},
        {"a burst inside the loop", 0, true, {0.25f}, 0.9, 4},
    };
    for (const Case& c : cases) {
        World w{{.echoLog = false}};
        auto* ps = w.CreateGameObject("fx")->AddComponent<ParticleSystem>();
        ps->duration = c.looping ? 0.5f : 1.0f;
        ps->looping = c.looping;
        ps->rateOverTime = c.rate;
        ps->burstTimes = c.burstTimes;
        // Times and counts are parallel lists, so there is one count of 2 for each burst time.
        ps->burstCounts = std::vector<int>(c.burstTimes.size(), 2);
        // Outlasts every case, so the particles present equal the particles ever emitted.
        ps->startLifetime = {10, 10};
        ps->Play();
        w.RunFor(c.seconds);
        EXPECT_NEAR(ps->particleCount(), c.expected, 1) << c.what;
    }
}

TEST_F(ParticleSystemTest, ParticlesFlyStraightAndFallWithGravity) {
    auto* ps = Burst(world.CreateGameObject("fx"), 1, 5.0f);
    // Play has already been called by Burst, but nothing is born until the world runs, so these
    // settings still reach the particle.
    ps->shapeAngle = 0;
    ps->startSpeed = {10, 10};
    ps->gravityModifier = 1;
    ps->simulationSpace = SimulationSpace::World;
    world.RunFor(1.0);
    ASSERT_EQ(ps->particleCount(), 1);
    const Vector3 at = ps->WorldPosition(ps->Particles()[0]);
    // One second at speed 10 gives z = 10, and half of 9.81 gives a fall of 4.9. The margin covers
    // the birth moment and stepwise integration.
    EXPECT_NEAR(at.z, 10.0f, 0.3f);
    EXPECT_NEAR(at.y, -4.9f, 0.3f);
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterWorldParticlesStay) {
    GameObject* local = world.CreateGameObject("local");
    GameObject* free = world.CreateGameObject("free");
    for (GameObject* go : {local, free}) {
        auto* ps = Burst(go, 1, 5.0f);
        // Without speed of their own, the two particles can differ only through their simulation
        // space.
        ps->startSpeed = {0, 0};
        ps->simulationSpace = go == local ? SimulationSpace::Local : SimulationSpace::World;
    }
    world.RunFor(0.1);
    // The emitters move after the births; moved earlier, both particles would start at z = 7 and
    // the spaces would look alike.
    for (GameObject* go : {local, free}) go->transform()->SetPosition({0, 0, 7});
    world.RunFor(0.1);
    auto At = [](GameObject* go) {
        auto* ps = go->GetComponent<ParticleSystem>();
        // at(0) throws if there is no particle, where an index would read past the end.
        return ps->WorldPosition(ps->Particles().at(0));
    };
    EXPECT_EQ(At(local), Vector3(0, 0, 7));
    EXPECT_EQ(At(free), Vector3(0, 0, 0));
}

TEST_F(ParticleSystemTest, HidingClearsAndShowingReplaysFromTheStart) {
    GameObject* go = world.CreateGameObject("fx");
    ParticleSystem* ps = Burst(go, 4, 5.0f);
    world.RunFor(1.0);
    // The one-shot is over after 0.5 s, yet its particles have 4 s left, so it is hiding that
    // removes them below.
    EXPECT_FALSE(ps->isEmitting());
    go->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    // Showing has to rewind as well as play; resuming at 1.0 s would be past the burst at time 0
    // and give no particles.
    go->SetActive(true);
    EXPECT_TRUE(ps->isEmitting()) << "plays on awake on every reuse";
    world.RunFor(0.1);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleSystemTest, StopEndsEmissionButParticlesRunOut) {
    auto* ps = world.CreateGameObject("fx")->AddComponent<ParticleSystem>();
    // No Play call here: a new system starts by itself when the world runs.
    ps->rateOverTime = 100;
    ps->startLifetime = {0.5f, 0.5f};
    world.RunFor(0.2);
    EXPECT_GT(ps->particleCount(), 0);
    ps->Stop();
    // Taken right after Stop, which by default keeps living particles. From here the count may
    // fall but must not rise.
    const int left = ps->particleCount();
    world.RunFor(0.1);
    EXPECT_LE(ps->particleCount(), left);
    EXPECT_TRUE(ps->IsAlive());
    // 0.6 s after Stop in all, longer than the 0.5 s lifetime of even the last one born.
    world.RunFor(0.5);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    // The second argument also clears the particles, so the system is dead at once with no time
    // passing.
    ps->Stop(true, true);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, FrozenGameTimeFreezesParticles) {
    ParticleSystem* ps = Burst(world.CreateGameObject("fx"), 2, 0.5f);
    world.RunFor(0.1);
    world.time.timeScale = 0;
    // Four lifetimes of real time; with game time at 0 the particles must not age.
    world.RunFor(2.0);
    EXPECT_EQ(ps->particleCount(), 2);
    world.time.timeScale = 1;
    // Together with the first 0.1 s this makes 0.6 s of game time, past the 0.5 s lifetime.
    world.RunFor(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, CopiesOfATemplateKeepItsSettings) {
    GameObject* model = world.CreateGameObject("model");
    ParticleSystem* ps = Burst(model, 3, 0.3f);
    // Below the burst of 3, so the copy's count shows that this setting was carried over and
    // applied.
    ps->maxParticles = 2;
    model->SetActive(false);
    // The model is hidden before it is copied, so the copy has to be activated, which starts its
    // effect. The model stays hidden and must have no particles at the end.
    GameObject* copy = world.Instantiate(*model);
    copy->SetActive(true);
    world.RunFor(0.1);
    EXPECT_EQ(copy->GetComponent<ParticleSystem>()->particleCount(), 2) << "the cap holds";
    EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
