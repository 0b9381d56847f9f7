#pragma once
// A body: the colliders on its object and below it (up to another body) move with it.
// A body that is not kinematic moves by its velocity (and gravity, when set) in each physics
// step and is then pushed out of the solid colliders it overlaps, sliding along them; the part of
// its velocity that points into them is dropped. Its components may also move its transform
// directly; the push-out follows in the same step. A kinematic body moves only as its transform
// is set and pushes without being pushed. Bodies do not turn by themselves.

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

class PhysicsWorld;

// Axes along which the physics step never moves a body (its components still may); flags for
// Rigidbody::constraints.
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 1;
inline constexpr int FreezePositionY = 2;
inline constexpr int FreezePositionZ = 4;
inline constexpr int FreezePosition = 7;
}  // namespace RigidbodyConstraints

class Rigidbody final : public ComponentOf<Rigidbody> {
public:
    Vector3 velocity{0};        // world units per second
    bool isKinematic = false;
    bool useGravity = false;    // the game's bodies are moved by their components
    int constraints = RigidbodyConstraints::None;

    FIELDS(Rigidbody, isKinematic, useGravity, constraints)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics = nullptr;   // set while the body is in the world
    uint64_t serial = 0;               // order of first entry into a world
};
