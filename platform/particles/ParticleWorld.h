#pragma once
// Advances every enabled particle system once per physics step, then sweeps the particles of
// those that collide. Hits are gathered during the walk and delivered after it, so a handler
// that hides or destroys things never changes the list being walked.
//
// A looping system that does not collide is left as it is while the main camera cannot see the
// ball its particles can reach (the emitter's position grown by the farthest a particle travels
// in a lifetime and its size), and caught up when that ball comes into view: what is off screen
// costs a few dozen instructions a step. Which systems are seen depends only on the camera, which
// the game moves, so a run stays reproducible from its seed and input.
//
// Such a system that also stands still sleeps: the walk passes it by (a bit of a word) until its
// transform, or one above it, moves (the world watches the transform, when nothing else does), the
// camera's view glides farther than the system lay outside it (or turns), it is played, stopped
// or settled, or its turn comes to look at its settings again (every 32 steps). So its fields,
// set directly, count within 32 steps, as its reach always did. A collider added to its object takes the watch over (physics has it first):
// every sleeper then looks again, and that effect stays awake.

#include "platform/camera/Frustum.h"
#include "platform/scene/World.h"

#include <cmath>
#include <cstdint>
#include <vector>

class Camera;
class ParticleSystem;
class PhysicsWorld;
class Screen;

class ParticleWorld final : public WorldSystem {
public:
    explicit ParticleWorld(World& world);
    ~ParticleWorld() override;
    void Run(Phase phase) override;

    size_t SystemCount() const { return systems.size() - holes; }
    friend class ParticleSystem;  // Wake on play and stop
    // The enabled systems, for drawing; a slot may be empty (none) until the next step compacts.
    const std::vector<ParticleSystem*>& Systems() const { return systems; }

    Vector3 gravity{0, -9.81f, 0};
    Random random;                          // of emission; effects never shift the game's own draws

private:
    friend class ParticleSystem;

    struct Lens {           // what the main camera's view is made of
        const Camera* eye = nullptr;
        Vector3 position{0};
        Quaternion rotation{1, 0, 0, 0};
        float fieldOfView = 0, nearClipPlane = 0, farClipPlane = 0, aspect = 0;
        bool operator==(const Lens&) const = default;
    };

    struct Hit {
        ObjectId system;     // whose particle hit
        ObjectId other;      // the object hit
    };

    // Spread over [0, 1) in the order asked (golden-ratio steps), the same in every run.
    float NextPhase() {
        phase = std::fmod(phase + 0.618034f, 1.0f);
        return phase;
    }
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    void Compact();
    const Frustum* View();
    void Locate(ParticleSystem& system);
    void See(ParticleSystem& system, const Frustum& view);
    bool StillLoose(ParticleSystem& system);
    void Resize(ParticleSystem& system);
    static uint32_t ParentVersion(const ParticleSystem& system);
    float Reach(const ParticleSystem& system) const;
    bool Settled(const ParticleSystem& system) const;
    void Settle(ParticleSystem& system);
    void Wake(const ParticleSystem& system);
    void StepSystem(size_t index, const Frustum* view, int& catchUps, float dt);
    void Sleep(ParticleSystem& system, size_t index);
    void Sweep(ParticleSystem& system);
    void Note(const ParticleSystem& system, const GameObject& other);
    void Deliver();

    World& world;
    PhysicsWorld& physics;
    Screen& screen;                         // whose shape the main camera's view has
    double clock = 0;                       // seconds of game time stepped
    size_t steps = 0;
    Frustum frustum;                        // of the main camera, this step
    Lens lastLens;                          // that frustum's
    static constexpr float viewSlack = 2;   // units the camera may glide before the view is made again
    static constexpr int maxCatchUpsPerStep = 2;
    float phase = 0;                        // the last NextPhase
    uint32_t viewStamp = 0;                 // counts changes of the frustum
    std::vector<ParticleSystem*> systems;   // holes (none) until the next compaction
    size_t holes = 0;
    size_t firstHole = SIZE_MAX;            // the lowest place emptied since the last compaction
    std::vector<uint64_t> sleeping;         // a bit for each of systems: passed by
    std::vector<int32_t> moved;             // places in systems whose watched transform moved
    uint32_t sleptInView = 0;               // the viewStamp the sleepers were put to sleep in
    double drift = 0;                       // how far the view has glided, summed over new views
    static constexpr double farGlide = 1e9; // a new view that did not only glide
    // Kept off a ball's distance from a plane, for the rounding of planes made again elsewhere.
    static constexpr double driftTolerance = 0.01;
    uint64_t takeoversSeen = 0;             // Transform::WatchTakeovers then
    std::vector<Hit> hits;                  // of the current step, one per system and object
    std::vector<Hit> delivering;
};
