#pragma once
// A sphere around center; its radius grows with the largest axis of the object's scale.

#include "platform/physics/Collider.h"

class SphereCollider final : public ComponentOf<SphereCollider, Collider> {
public:
    float radius() const { return sphereRadius; }
    void SetRadius(float value);
    ShapeKind Kind() const override { return ShapeKind::Sphere; }

    void VisitFields(FieldVisitor& visitor) override;   // radius

protected:
    void CopyFieldsFrom(const Component& source) override;

private:
    float sphereRadius = 0.5f;
};
