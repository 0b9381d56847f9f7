#include "platform/camera/Camera.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The camera stands at the origin looking along +z; a system at z = -40 is behind it.
class ParticleCullingTest : public ::testing::Test {
protected:
    static Camera* Eye(World& w) {
        GameObject* go = w.CreateGameObject("Main Camera");
        go->tag = "MainCamera";
        return go->AddComponent<Camera>();
    }
    // A looping fountain along its local +z, falling under gravity.
    static ParticleSystem* Fountain(World& w, const Vector3& at) {
        GameObject* go = w.CreateGameObject("fx");
        go->transform()->SetPosition(at);
        // Looping stays at its default. At 20 births a second and a lifetime of one second, a
        // running fountain levels off at about 20 particles.
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->duration = 1;
        ps->rateOverTime = 20;
        ps->startLifetime = {1, 1};
        ps->startSpeed = {2, 2};
        ps->shapeAngle = 0;
        ps->gravityModifier = 1;
        return ps;
    }
    // A yaw of 0 looks along +z and 180 looks back at the systems at z = -40.
    static void Turn(Camera* eye, float yaw) { eye->transform()->SetEulerAngles({0, yaw, 0}); }

    World world{{.echoLog = false}};
};

TEST_F(ParticleCullingTest, ALoopingSystemOutOfViewDoesNothingUntilSeenThenHasItsParticles) {
    Camera* eye = Eye(world);
    ParticleSystem* ps = Fountain(world, {0, 0, -40});
    world.RunFor(100);
    EXPECT_EQ(ps->particleCount(), 0) << "never stepped, so never emitted";
    // A generator freshly seeded like the world gives the same first number only if no effect has
    // drawn from the stream yet. Drawing for unseen effects would make the stream depend on how
    // long they were out of view.
    Random untouched(world.options.seed);
    EXPECT_EQ(world.Get<ParticleWorld>().random.Next(), untouched.Next()) << "not one draw of the effects' stream";

    // The same effect in a world without a camera, where nothing is culled.
    World always{{.echoLog = false}};
    ParticleSystem* reference = Fountain(always, {0, 0, -40});
    // The 0.02 matches the extra time the culled world runs after the camera turns.
    always.RunFor(100.02);

    Turn(eye, 180);
    // Too short for even one birth at 20 a second, so the particles found next come from catching
    // up.
    world.RunFor(0.02);
    // Births may fall on either side of a step boundary, hence the margin of 2 in about 20.
    EXPECT_NEAR(ps->particleCount(), reference->particleCount(), 2) << "the last lifetime's births, at once";
    float youngest = 1, oldest = 0;
    for (const Particle& p : ps->Particles()) {
        youngest = std::min(youngest, p.age);
        oldest = std::max(oldest, p.age);
        // Where a particle launched up at 2 and falling for its age is now.
        const float fall = 0.5f * 9.81f * p.age * p.age;
        EXPECT_NEAR(p.position.z, 2 * p.age, 1e-3f);
        EXPECT_NEAR(p.position.y, -fall, 1e-3f);
        EXPECT_NEAR(p.velocity.z, 2, 1e-4f);
        EXPECT_NEAR(p.velocity.y, -9.81f * p.age, 1e-3f);
        EXPECT_LT(p.age, p.lifetime);
    }
    // Births are 0.05 s apart, so a proper spread over one second has a particle younger than 0.1
    // and another older than 0.9.
    EXPECT_LT(youngest, 0.1f);
    EXPECT_GT(oldest, 0.9f) << "ages spread over the lifetime, not all born now";

    // Stopped while out of view, it still runs out, as a pooled effect waiting to be put away needs.
    Turn(eye, 0);
    world.RunFor(0.5);
    ps->Stop();
    // Just over the lifetime of one second, so the particles alive at Stop have to expire unseen.
    // If culling froze them, IsAlive would stay true forever.
    world.RunFor(1.1);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleCullingTest, ACollidingSystemStepsAndReportsHitsOutOfView) {
    class HitCount : public ComponentOf<HitCount> {
    public:
        int hits = 0;
        void OnParticleCollision(GameObject*) override { ++hits; }
    };
    Eye(world);
    GameObject* wall = world.CreateGameObject("wall");
    wall->transform()->SetPosition({0, 0, -45});
    wall->AddComponent<BoxCollider>()->SetSize({10, 10, 1});
    GameObject* gun = world.CreateGameObject("gun");
    gun->transform()->SetPosition({0, 0, -40});
    // The wall's near face is at z = -44.5, 4.5 units ahead of the gun: 0.225 s at speed 20.
    gun->transform()->SetEulerAngles({0, 180, 0});  // fires along -z, away from the camera
    auto* log = gun->AddComponent<HitCount>();
    auto* ps = gun->AddComponent<ParticleSystem>();
    ps->rateOverTime = 10;
    ps->startSpeed = {20, 20};
    ps->shapeAngle = 0;
    ps->collides = true;
    world.RunFor(1.0);
    // About ten births in the second, those of the first three quarters having time to arrive.
    // They arrive in separate steps, so each brings its own notice.
    EXPECT_GE(log->hits, 5) << "a particle a tenth of a second, each hitting a quarter second later";
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(ParticleCullingTest, ARunIsTheSameEveryTimeWhileTheCameraSweepsAcrossEffects) {
    // Builds a world from a fixed seed and returns every particle position of every frame, so two
    // runs can be compared whole.
    auto Run = []() {
        World w{{.seed = 7, .echoLog = false}};
        Camera* eye = Eye(w);
        std::vector<ParticleSystem*> ring;
        for (int i = 0; i < 8; ++i) {
            // 0.785398 is a quarter of pi: eight effects 45 degrees apart on a circle of radius 20
            // around the camera.
            const float a = float(i) * 0.785398f;
            ring.push_back(Fountain(w, {20 * std::sin(a), 0, 20 * std::cos(a)}));
            // Ranges for lifetime and angle make each birth draw random numbers, so catching up in
            // a different order would change the result.
            ring.back()->startLifetime = {0.5f, 1.5f};
            ring.back()->shapeAngle = 40;
        }
        std::vector<Vector3> seen;
        for (int frame = 0; frame < 200; ++frame) {
            // Three degrees a frame for 200 frames is 600 degrees, over one and a half turns, so
            // effects enter and leave the view repeatedly.
            Turn(eye, float(frame) * 3);
            w.RunFor(0.02);
            for (ParticleSystem* ps : ring)
                for (const Particle& p : ps->Particles()) seen.push_back(ps->WorldPosition(p));
        }
        return seen;
    };
    const std::vector<Vector3> first = Run();
    // Guards the comparison below: two empty runs would also be equal.
    EXPECT_GT(first.size(), 1000u);
    EXPECT_EQ(first, Run());
}

}  // namespace

namespace {

TEST_F(ParticleCullingTest, EffectsComingIntoViewTogetherCatchUpOverAFewSteps) {
    Camera* eye = Eye(world);
    std::vector<ParticleSystem*> row;
    for (int i = 0; i < 8; ++i) row.push_back(Fountain(world, {float(i - 4), 0, -40}));
    world.RunFor(10);
    Turn(eye, 180);
    world.Step(world.time.fixedDeltaTime());
    int caughtUp = 0;
    for (ParticleSystem* ps : row) caughtUp += ps->particleCount() > 0;
    // At most two of the eight may fill up in the step after the turn, which keeps a sudden change
    // of view from costing one long step.
    EXPECT_LE(caughtUp, 2) << "not all in the one step";
    world.RunFor(0.1);
    // At 20 births a second, 0.1 s yields two particles; more than ten proves each system was
    // caught up and not just started.
    for (ParticleSystem* ps : row) EXPECT_GT(ps->particleCount(), 10);
}

}  // namespace

namespace {

// A spark on a turning beacon: its parent turns every step and it swings round with it.
// An effect out of view that stands still is passed by until something can concern it: a move
// of a transform above it, a play or stop, or a collider taking its transform's watch.
TEST_F(ParticleCullingTest, AnEffectAsleepOutOfViewWakesOnTheStepItsPlaceOrItsPlayChanges) {
    Eye(world);
    GameObject* holder = world.CreateGameObject("holder");
    holder->transform()->SetPosition({0, 0, -40});
    GameObject* arm = world.CreateGameObject("arm", holder->transform());
    ParticleSystem* ps = Fountain(world, {0, 0, 0});
    ps->transform()->SetParent(arm->transform(), false);
    ps->transform()->SetLocalPosition({1, 0, 0});
    const double step = world.time.fixedDeltaTime();
    world.RunFor(5);
    ASSERT_EQ(ps->particleCount(), 0);
    holder->transform()->SetPosition({0, 0, 20});
    world.Step(step);
    EXPECT_GT(ps->particleCount(), 10) << "carried into view by its grandparent: caught up at once";

    holder->transform()->SetPosition({0, 0, -40});
    world.RunFor(5);
    const int resting = ps->particleCount();
    world.RunFor(1);
    EXPECT_EQ(ps->particleCount(), resting) << "asleep out of view";
    ps->Stop();
    world.RunFor(1.1);
    EXPECT_FALSE(ps->IsAlive()) << "stopped asleep, it runs out";

    ps->Play();
    world.RunFor(5);
    auto* box = ps->gameObject()->AddComponent<BoxCollider>();
    world.Step(step);
    holder->transform()->SetPosition({0, 0, 20});
    world.Step(step);
    EXPECT_EQ(world.Get<PhysicsWorld>().OverlapSphere({1, 0, 20}, 0.1f), std::vector<Collider*>{box})
        << "the physics world follows the transform it took over";
    EXPECT_GT(ps->particleCount(), 10) << "and the effect came into view with it";
}

// A spark on a turning beacon: its parent turns every step and it swings round with it.
TEST_F(ParticleCullingTest, AnEffectOnATurningParentIsCulledAndFollowsItsParentIntoView) {
    Eye(world);
    GameObject* beacon = world.CreateGameObject("beacon");
    beacon->transform()->SetPosition({0, 0, -40});
    ParticleSystem* spark = Fountain(world, {0, 0, 0});
    spark->gravityModifier = 0;
    spark->transform()->SetParent(beacon->transform(), false);
    // One unit off the beacon's axis, so that turning the parent really moves the spark. It is set
    // after parenting to count from the beacon.
    spark->transform()->SetLocalPosition({1, 0, 0});
    float yaw = 0;
    auto turn = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            // yaw is kept outside the lambda, so the turning goes on smoothly from one call to the
            // next.
            beacon->transform()->SetEulerAngles({0, yaw += 3, 0});
            world.Step(world.time.fixedDeltaTime());
        }
    };
    turn(300);
    EXPECT_EQ(spark->particleCount(), 0) << "behind the camera, turning or not";
    beacon->transform()->SetPosition({0, 0, 20});
    // Three steps are too few to emit ten particles at the normal rate, so this count also needs
    // catching up.
    turn(3);
    EXPECT_GT(spark->particleCount(), 10) << "carried into view";
    beacon->transform()->SetPosition({0, 0, -40});
    // Gives the spark time to be recognised as out of view before its count is taken; another 120
    // steps must then leave it unchanged.
    turn(120);
    const int away = spark->particleCount();
    turn(120);
    EXPECT_EQ(spark->particleCount(), away) << "carried out of view again, it rests";
}

}  // namespace

namespace {

TEST_F(ParticleCullingTest, LoopingEffectsStartedTogetherEmitOnStepsOfTheirOwn) {
    Eye(world);
    std::vector<ParticleSystem*> row;
    for (int i = 0; i < 8; ++i) row.push_back(Fountain(world, {float(i - 4), 0, 20}));
    std::vector<int> before(row.size(), 0);
    int most = 0;
    for (int step = 0; step < 100; ++step) {
        world.Step(world.time.fixedDeltaTime());
        int emitting = 0;
        for (size_t i = 0; i < row.size(); ++i) {
            const int now = row[i]->particleCount();
            emitting += now > before[i];
            before[i] = now;
        }
        most = std::max(most, emitting);
    }
    EXPECT_LE(most, 4) << "at 20 a second, 8 effects in step would all emit on the same steps";
}

}  // namespace

namespace {

// A camera gliding sideways makes a new view every few steps; an effect asleep beside it wakes
// as the view comes near, while one far beyond the edge sleeps on untouched.
TEST_F(ParticleCullingTest, AGlidingViewWakesTheEffectItComesToAndNotTheFarOnes) {
    Camera* eye = Eye(world);
    ParticleSystem* ahead = Fountain(world, {30, 0, 20});
    ParticleSystem* far = Fountain(world, {-200, 0, 20});
    world.RunFor(5);
    ASSERT_EQ(ahead->particleCount(), 0);
    const double step = world.time.fixedDeltaTime();
    for (int i = 1; i <= 12; ++i) {
        eye->transform()->SetPosition({2.5f * float(i), 0, 0});
        world.Step(step);
    }
    EXPECT_GT(ahead->particleCount(), 10) << "straight ahead now, caught up";
    EXPECT_EQ(far->particleCount(), 0) << "still far out of view";
    for (int i = 11; i >= -4; --i) {
        eye->transform()->SetPosition({2.5f * float(i), 0, 0});
        world.Step(step);
    }
    EXPECT_GT(ahead->particleCount(), 10) << "left behind, it keeps the particles it had";
    EXPECT_EQ(far->particleCount(), 0);
}

}  // namespace

namespace {

// An effect leaving from the middle of the list: the ones before and after it sleep on out of
// view, and each still wakes and catches up when its own place moves into view.
TEST_F(ParticleCullingTest, EffectsAsleepAroundOneThatLeftWakeOnTheirOwnMoves) {
    Eye(world);
    ParticleSystem* before = Fountain(world, {-3, 0, -40});
    ParticleSystem* gone = Fountain(world, {0, 0, -40});
    ParticleSystem* after = Fountain(world, {3, 0, -40});
    const double step = world.time.fixedDeltaTime();
    world.RunFor(5);
    world.Destroy(gone->gameObject());
    world.RunFor(1);
    EXPECT_EQ(world.Get<ParticleWorld>().SystemCount(), 2u);
    EXPECT_EQ(before->particleCount(), 0);
    EXPECT_EQ(after->particleCount(), 0);
    for (ParticleSystem* ps : {after, before}) {
        SCOPED_TRACE(ps == before ? "before" : "after");
        ps->transform()->SetPosition(ps->transform()->position() + Vector3(0, 0, 60));
        world.Step(step);
        EXPECT_GT(ps->particleCount(), 10) << "woken by its own move, caught up at once";
    }
}

}  // namespace
