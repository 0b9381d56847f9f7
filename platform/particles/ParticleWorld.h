#pragma once
// Advances every enabled particle system once per physics step, then sweeps the particles of
// those that collide. Hits are gathered during the walk and delivered after it, so a handler
// that hides or destroys things never changes the list being walked.

#include "platform/scene/World.h"

#include <vector>

class ParticleSystem;
class PhysicsWorld;

class ParticleWorld final : public WorldSystem {
public:
    explicit ParticleWorld(World& world);
    void Run(Phase phase) override;

    size_t SystemCount() const { return systems.size() - holes; }
    // The enabled systems, for drawing; a slot may be empty (none) until the next step compacts.
    const std::vector<ParticleSystem*>& Systems() const { return systems; }

    Vector3 gravity{0, -9.81f, 0};
    Random random;                          // of emission; effects never shift the game's own draws

private:
    friend class ParticleSystem;

    struct Hit {
        ObjectId system;     // whose particle hit
        ObjectId other;      // the object hit
    };

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    void Compact();
    void Sweep(ParticleSystem& system);
    void Note(const ParticleSystem& system, const GameObject& other);
    void Deliver();

    World& world;
    PhysicsWorld& physics;
    std::vector<ParticleSystem*> systems;   // holes (none) until the next compaction
    size_t holes = 0;
    std::vector<Hit> hits;                  // of the current step, one per system and object
    std::vector<Hit> delivering;
};
