#pragma once
// A collider made of a mesh's triangles, or of their convex hull when convex is set.
// Triangles are two-sided and have no inside: a ray or sweep from within the mesh hits its far side,
// and two triangle meshes never touch each other. A convex mesh is a solid like a box.
// Without a mesh the collider collides with nothing (logged once).

#include "platform/physics/CollisionMesh.h"
#include "platform/physics/Collider.h"

#include <memory>

class MeshCollider final : public ComponentOf<MeshCollider, Collider> {
public:
    const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<const CollisionMesh> value);
    bool convex() const { return isConvex; }
    void SetConvex(bool value);
    ShapeKind Kind() const override { return isConvex ? ShapeKind::Convex : ShapeKind::Mesh; }

    void VisitFields(FieldVisitor& visitor) override;   // convex

protected:
    void CopyFieldsFrom(const Component& source) override;  // the mesh is shared with the copy

private:
    std::shared_ptr<const CollisionMesh> mesh;
    bool isConvex = false;
};
