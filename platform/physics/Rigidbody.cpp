/*
 * Registers the body with its world's physics on enable and withdraws it on disable.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"

void Rigidbody::OnEnable() { world().Get<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() {
    // Null means the body is in no physics world.
    if (physics) physics->Remove(*this);
}
