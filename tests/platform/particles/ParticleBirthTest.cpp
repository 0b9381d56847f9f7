/*
 * Checks the random values a particle gets at birth: direction, start point, speed, lifetime and
 * size. A stopped emitter with no rate makes a large batch through one Emit call, and the tests
 * read the particles back before any world step has moved or aged them. Spread is judged by
 * counting particles in bands of equal probability, so the tolerances are statistical and depend
 * on the batch size. The draws follow from the world's seed, which makes every outcome repeatable.
 */
#include "platform/particles/BirthDraws.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Large enough for tight statistics: 1500 particles per height band and 750 per sector. Changing
// it changes how strict the tolerances below are.
constexpr int many = 6000;
constexpr double pi = 3.14159265358979;

// A still emitter at the origin that makes `many` particles at once: each starts where it left
// the shape, moving along its direction.
ParticleSystem* Emitter(World& world) {
    auto* ps = world.CreateGameObject("fx")->AddComponent<ParticleSystem>();
    // Stops and clears first, so that the particles counted later come from Emit alone; the cap is
    // raised because it would otherwise cut the batch short.
    ps->Stop(true, true);
    ps->rateOverTime = 0;
    ps->maxParticles = many;
    return ps;
}

TEST(ParticleBirthTest, DirectionsAndStartPointsAreUniform) {
    struct Case {
        const char* what;
        ParticleShape shape;
        float angle, radius;
        float meanRadius;  // of the start points, as a share of the radius
    };
    // Points uniform in a ball lie on average at 3/4 of its radius, and points uniform in a disc
    // at 2/3: 1.5 and about 1.33 for radius 2. The 120 degree cone reaches past sideways, down to
    // a height of cos 120 = -0.5.
    const Case cases[] = {
        {"ball", ParticleShape::Sphere, 0, 2, 0.75f},
        {"narrow cone over a disc", ParticleShape::Cone, 40, 2, 2.0f / 3},
        {"wide cone from a point", ParticleShape::Cone, 120, 0, 0},
    };
    for (const Case& c : cases) {
        World world{{.echoLog = false}};
        ParticleSystem* ps = Emitter(world);
        ps->shape = c.shape;
        ps->shapeAngle = c.angle;
        ps->shapeRadius = c.radius;
        ps->Emit(many);
        ASSERT_EQ(ps->particleCount(), many) << c.what;

        // Uniform on the sphere (or its cap) is uniform in height and in the way around.
        const float lowest = c.shape == ParticleShape::Sphere ? -1 : std::cos(c.angle * Math::Deg2Rad);
        int heights[4] = {}, sectors[8] = {};
        double radii = 0;
        for (const Particle& p : ps->Particles()) {
            const Vector3 dir = p.velocity / Math::Magnitude(p.velocity);
            // No speed is set here, so 5 is the default start speed.
            ASSERT_NEAR(Math::Magnitude(p.velocity), 5, 1e-4f) << c.what;
            ASSERT_GE(dir.z, lowest - 1e-5f) << c.what;
            // Maps height from lowest..1 onto bands 0..3. In the wide cone, z = 0.25 gives 0.75 /
            // 1.5 * 4 = band 2. A direction exactly along the axis gives 4, which min puts in the
            // last band.
            ++heights[std::min(3, int((dir.z - lowest) / (1 - lowest) * 4))];
            // atan2 gives -pi..pi; adding pi makes it 0..2 pi, and the full turn, which would be
            // sector 8, is held to 7.
            const double around = std::atan2(double(dir.y), double(dir.x)) + pi;
            ++sectors[std::min(7, int(around / (2 * pi) * 8))];
            const float r = Math::Magnitude(p.position);
            ASSERT_LE(r, c.radius * 1.00001f) << c.what;
            // A cone's start points lie on its flat base disc. A ball's lie along the particle's
            // own direction, except at the exact centre, where there is no direction to compare.
            if (c.shape == ParticleShape::Cone) {
                ASSERT_EQ(p.position.z, 0) << c.what;
            } else if (r > 0) {
                ASSERT_NEAR(glm::dot(p.position / r, dir), 1, 1e-4f) << c.what << ": leaves along its direction";
            }
            radii += r;
        }
        // A tenth of 1500 is 150, over four standard deviations of a fair count (about 34); the
        // sectors' 107 against about 26 is similar.
        for (int n : heights) EXPECT_NEAR(n, many / 4, many / 4 / 10) << c.what << ": height";
        for (int n : sectors) EXPECT_NEAR(n, many / 8, many / 8 / 7) << c.what << ": way around";
        // The added 1e-6 leaves some tolerance for the cone with radius 0, where the scaled part
        // vanishes.
        EXPECT_NEAR(radii / many, c.meanRadius * c.radius, 0.02 * c.radius + 1e-6) << c.what << ": start radius";
    }
}

TEST(ParticleBirthTest, StartValuesStayInTheirRangesGivenEitherWayRound) {
    World world{{.echoLog = false}};
    ParticleSystem* ps = Emitter(world);
    ps->startSpeed = {2, 4};
    // Larger end first on purpose: the draw must still fall in 0.3..0.6.
    ps->startLifetime = {0.6f, 0.3f};
    // Equal ends must give exactly that value, with no rounding from interpolation.
    ps->startSize = {0.25f, 0.25f};
    ps->Emit(many);
    // The minima start above their ranges and the maxima below, so the first particle replaces
    // them.
    float slowest = 9, fastest = 0, shortest = 9, longest = 0;
    double speeds = 0;
    for (const Particle& p : ps->Particles()) {
        const float speed = Math::Magnitude(p.velocity);
        slowest = std::min(slowest, speed);
        fastest = std::max(fastest, speed);
        shortest = std::min(shortest, p.lifetime);
        longest = std::max(longest, p.lifetime);
        speeds += speed;
        ASSERT_EQ(p.size, 0.25f);
    }
    EXPECT_GE(slowest, 2 - 1e-5f);
    EXPECT_LE(fastest, 4 + 1e-5f);
    // The last 0.01 of a range 2 wide gets one draw in 200, about 30 of the 6000, so a miss means
    // the end is not reached.
    EXPECT_LT(slowest, 2.01f) << "the whole range is drawn";
    EXPECT_GT(fastest, 3.99f);
    EXPECT_NEAR(speeds / many, 3, 0.03);
    EXPECT_GE(shortest, 0.3f);
    EXPECT_LE(longest, 0.6f);
    EXPECT_LT(shortest, 0.301f);
    EXPECT_GT(longest, 0.599f);
}

TEST(ParticleBirthTest, TheSameSeedBearsTheSameParticles) {
    // The particles are returned by value because their world is destroyed when the lambda ends.
    auto bear = [](uint64_t seed) {
        World world{{.seed = seed, .echoLog = false}};
        ParticleSystem* ps = Emitter(world);
        ps->shape = ParticleShape::Sphere;
        ps->shapeRadius = 1;
        ps->startSpeed = {1, 3};
        ps->Emit(50);
        return ps->Particles();
    };
    const std::vector<Particle> first = bear(7), again = bear(7), other = bear(8);
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, again[i].position);
        EXPECT_EQ(first[i].velocity, again[i].velocity);
        EXPECT_EQ(first[i].lifetime, again[i].lifetime);
    }
    EXPECT_NE(first[0].position, other[0].position);
}

TEST(ParticleBirthTest, CosSinOfATurnMatchesTheLibraryAllRound) {
    for (int i = 0; i <= 4096; ++i) {
        // The 0.3 offset puts samples between multiples of 1/4096, where an approximation is not
        // helped by round inputs. The last pass tests exactly one whole turn.
        const float turns = float(i) / 4096 + (i < 4096 ? 0.3f / 4096 : 0);
        const Vector2 cs = BirthDraws::CosSinOfTurn(turns);
        const double angle = 2 * pi * double(turns);
        ASSERT_NEAR(cs.x, std::cos(angle), 1e-6) << turns;
        ASSERT_NEAR(cs.y, std::sin(angle), 1e-6) << turns;
    }
}

}  // namespace
