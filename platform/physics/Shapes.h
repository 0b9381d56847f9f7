#pragma once
// Colliders as they stand in the world, and the exact tests on them that decide what the broad
// phase only suggests. Spheres and capsules are a core point or segment with a radius; boxes,
// convex hulls and single triangles are polytopes; triangle meshes are tested triangle by triangle.
// Touching counts as overlapping everywhere.

#include "platform/base/Math.h"
#include "platform/physics/Collider.h"

#include <cstdint>

struct ConvexHull;

struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    bool empty = false;                  // a mesh collider with no triangles: never touches
    Vector3 center{0};                   // sphere, capsule and box centre
    float radius = 0;                    // sphere, capsule
    Vector3 a{0}, b{0};                  // capsule core segment; both the centre for a sphere
    Vector3 axes[3]{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box, unit
    Vector3 half{0};                     // box half extents
    const Vector3* verts = nullptr;      // convex and mesh, world
    uint32_t vertCount = 0;
    const Vector3* normals = nullptr;    // convex: world face normals, outward
    const float* offsets = nullptr;      // convex: normal . x = offset on each face
    const Vector3* edgeDirs = nullptr;   // convex: one world direction per set of parallel edges
    const ConvexHull* hull = nullptr;    // convex topology
    const uint32_t* tris = nullptr;      // mesh triangles, 3 indices each
    uint32_t triCount = 0;

    bool Round() const { return kind == ShapeKind::Sphere || kind == ShapeKind::Capsule; }
};

struct ShapeHit {
    float distance = 0;
    Vector3 point{0};
    Vector3 normal{0};
};

// normal points from the second shape towards the first; depth > 0 is overlap, < 0 a gap.
struct Contact {
    Vector3 normal{0};
    float depth = 0;
    Vector3 point{0};                    // on the second shape's surface
};

namespace Shapes {

Bounds BoundsOf(const WorldShape& shape);
bool OverlapsSphere(const WorldShape& shape, const Vector3& center, float radius);

// The first touch of a sphere of radius (0: a point) moving from origin along the unit direction,
// within maxDistance. Shapes that the sphere touches or overlaps at the start (within float
// rounding) are not hit (mesh triangles are tested one by one, so a mesh is hit on a triangle the
// start does not touch).
bool Cast(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance, float radius,
          ShapeHit& hit);

// True when the shapes are no further apart than margin. Two triangle meshes never touch.
bool Touch(const WorldShape& first, const WorldShape& second, float margin, Contact& contact);

// Primitives, exposed for tests.
Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c);
float SegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1,
                     Vector3& c2);  // squared distance and the closest points
bool RayCapsule(const Vector3& origin, const Vector3& direction, float maxDistance, const Vector3& a,
                const Vector3& b, float radius, ShapeHit& hit);

}  // namespace Shapes
