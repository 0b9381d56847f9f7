#pragma once
// The police that found no hero and can find none until the hero's layer moves farther than the
// room each had, or the police itself moves or changes its radius. Such a police leaves the
// frame's updates (its place in them kept); before the updates of each frame this looks at the
// hero's layer once and puts back those whose answer may have changed, so each one asks again
// in the very frame it would have.

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

#include <cstdint>
#include <vector>

class PoliceManager;
class Transform;

class PoliceWatch final : public WorldSystem {
public:
    explicit PoliceWatch(World& world);
    void Run(Phase phase) override;

    // What the police saw at its last query; it stays out of the updates until that may change.
    struct Quiet {
        PhysicsWorld::LayerDrift asked;
        double room = 0;
        uint32_t version = 0;
        float radius = 0;
    };
    void Rest(PoliceManager& police, const Quiet& quiet);
    void Wake(PoliceManager& police);             // back in the updates; nothing if it was not out
    size_t RestingCount() const { return resting.size(); }

private:
    struct Resting {
        PoliceManager* police;                    // leaves before it is disabled
        Transform* transform;
        Quiet quiet;
    };
    bool AllStill(const Resting* r, const Resting* end) const;

    PhysicsWorld& physics;
    std::vector<Resting> resting;
    // While every resting police asked at one stamp of the hero's layer, a frame where the layer
    // still has it needs only their own placements and radii looked at.
    uint64_t sharedStamp = 0;
    bool shared = false;
};
