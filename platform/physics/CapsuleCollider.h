#pragma once
// A capsule around center: a segment along one of the object's axes with a radius. height is the
// whole length, caps included; a height below twice the radius makes a sphere.

#include "platform/physics/Collider.h"

class CapsuleCollider final : public ComponentOf<CapsuleCollider, Collider> {
public:
    float radius() const { return capsuleRadius; }
    float height() const { return capsuleHeight; }
    int direction() const { return axis; }              // 0 x, 1 y, 2 z
    void SetRadius(float value);
    void SetHeight(float value);
    void SetDirection(int value);                       // others are logged and ignored
    ShapeKind Kind() const override { return ShapeKind::Capsule; }

    void VisitFields(FieldVisitor& visitor) override;   // radius, height, direction

protected:
    void CopyFieldsFrom(const Component& source) override;

private:
    float capsuleRadius = 0.5f;
    float capsuleHeight = 2;
    int axis = 1;
};
