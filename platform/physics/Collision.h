#pragma once
// What a contact notice tells each of the two sides about the other.

#include "platform/base/Math.h"

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;       // the other collider
    GameObject* gameObject = nullptr;   // the other collider's object
    Rigidbody* rigidbody = nullptr;     // the other side's body; none for a fixed collider
    Collider* thisCollider = nullptr;   // the collider of this side that touches it
    Vector3 point{0};                   // on the other collider's surface (at the end: where it was last)
    Vector3 normal{0};                  // from the other collider towards this side
};
