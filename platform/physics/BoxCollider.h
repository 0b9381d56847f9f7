#pragma once
// A box of the given size around center, turned and scaled with the object.

#include "platform/physics/Collider.h"

class BoxCollider final : public ComponentOf<BoxCollider, Collider> {
public:
    const Vector3& size() const { return boxSize; }
    void SetSize(const Vector3& value);
    ShapeKind Kind() const override { return ShapeKind::Box; }

    void VisitFields(FieldVisitor& visitor) override;   // size

protected:
    void CopyFieldsFrom(const Component& source) override;

private:
    Vector3 boxSize{1};
};
