/*
 * Each setter stores its value before calling ShapeChanged(), as does a field visit after the base
 * fields; a copy takes the source's mesh pointer, so both colliders share one set of triangles.
 */
#include "platform/physics/MeshCollider.h"

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> value) {
    mesh = std::move(value);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool value) {
    isConvex = value;
    ShapeChanged();
}

void MeshCollider::VisitFields(FieldVisitor& visitor) {
    Collider::VisitFields(visitor);
    VisitField(visitor, "convex", isConvex);
    ShapeChanged();
}

void MeshCollider::CopyFieldsFrom(const Component& source) {
    Collider::CopyFieldsFrom(source);
    const auto& from = static_cast<const MeshCollider&>(source);
    mesh = from.mesh;
    isConvex = from.isConvex;
}
