#pragma once
// Base of the collision shapes on scene objects. A collider takes part in queries and contacts
// while it is enabled and its object is active in the hierarchy; it follows its transform (position,
// rotation, scale) and moves with the Rigidbody on its object or nearest ancestor, if any.
// Shape values are read again whenever a setter or the field list (copies, level files) writes them.

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

#include <cstdint>

class PhysicsWorld;
class Rigidbody;

enum class ShapeKind : uint8_t { Sphere, Capsule, Box, Convex, Mesh };

struct Bounds {
    Vector3 min{0};
    Vector3 max{0};
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
};

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return trigger; }         // detects overlaps, pushes nothing
    void SetTrigger(bool value);
    const Vector3& center() const { return offset; }    // in the object's own space
    void SetCenter(const Vector3& value);

    Rigidbody* attachedRigidbody() const;               // the body it moves with; none when fixed
    Bounds bounds() const;                              // world box around the shape now; empty when not in the world
    virtual ShapeKind Kind() const = 0;

    void VisitFields(FieldVisitor& visitor) override;   // isTrigger, center, then the shape's own values

protected:
    void OnEnable() final;
    void OnDisable() final;
    void CopyFieldsFrom(const Component& source) override;
    void ShapeChanged();                                // the shape values changed: read them again

private:
    friend class PhysicsWorld;

    PhysicsWorld* physics = nullptr;   // the world holding its record, also while switched off
    int32_t slot = -1;                 // its record there
    uint64_t serial = 0;               // order of first entry into a world; 0 before
    Vector3 offset{0};
    bool trigger = false;
};
