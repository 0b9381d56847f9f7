#pragma once
// Triangles for mesh colliders, in the object's own space, shared by every collider (and copy) that
// uses them. Triangles whose indices point past the vertices are dropped when the mesh is made and
// counted in droppedTriangles(). The convex hull of the vertices is worked out on first use.

#include "platform/base/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

// The boundary of a convex hull: planar faces split into triangles, and its edges.
struct ConvexHull {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> triangles;     // 3 per triangle, counter-clockwise seen from outside
    std::vector<uint32_t> faceFirst;     // first triangle of each face, plus one past the last face
    std::vector<uint32_t> edges;         // 2 per edge, each edge once
    std::vector<uint32_t> edgeDirections;// 2 per direction: one edge for each set of parallel edges
    // A hull with the shape of a box under some linear map (a parallelepiped): a corner and the
    // three corners next to it. Where it stands as a true box it is tested as one, far cheaper.
    bool parallelepiped = false;
    uint32_t corner[4]{};
    bool valid() const { return faceFirst.size() >= 5; }  // at least four faces: a solid
};

class CollisionMesh {
public:
    CollisionMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);

    const std::vector<Vector3>& vertices() const { return points; }
    const std::vector<uint32_t>& triangles() const { return indices; }  // 3 per triangle
    int droppedTriangles() const { return dropped; }
    const ConvexHull& Hull() const;                     // empty (not valid) for flat or empty meshes

    // Closed shapes in their own space, centred on the origin, faces counter-clockwise from outside.
    static std::shared_ptr<const CollisionMesh> Box(const Vector3& size);
    static std::shared_ptr<const CollisionMesh> Cylinder(float radius, float height, int sides);

private:
    std::vector<Vector3> points;
    std::vector<uint32_t> indices;
    int dropped = 0;
    mutable std::unique_ptr<ConvexHull> hull;
};
