/*
 * Builds the triangle lists and convex hulls that mesh colliders use. The constructor filters the
 * indices, so later code can look up vertices without checking them. Hull() passes the points to
 * Bullet on the first call, turns the result into outward-facing triangles, face ranges and edges,
 * and keeps it. Box and Cylinder generate closed meshes through the same constructor.
 */
#include "platform/physics/CollisionMesh.h"

#include <LinearMath/btConvexHullComputer.h>

#include <cmath>

CollisionMesh::CollisionMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangleIndices)
    : points(std::move(vertices)) {
    const size_t count = triangleIndices.size() / 3;
    // Leftover indices count as one dropped triangle: 7 indices give two triangles and one
    // dropped.
    dropped = int(triangleIndices.size() % 3 != 0);
    indices.reserve(count * 3);
    for (size_t t = 0; t < count; ++t) {
        const uint32_t* tri = &triangleIndices[3 * t];
        if (tri[0] >= points.size() || tri[1] >= points.size() || tri[2] >= points.size()) {
            ++dropped;
            continue;
        }
        indices.insert(indices.end(), tri, tri + 3);
    }
}

namespace {

// Eight corners, six faces, twelve edges, and every corner one of the sums of a corner's three edges.
void FindParallelepiped(ConvexHull& hull) {
    // faceFirst carries an end marker, so six faces make 7 entries, and twelve edges of two ends
    // make 24.
    if (hull.vertices.size() != 8 || hull.faceFirst.size() != 7 || hull.edges.size() != 24) return;
    uint32_t next[3], found = 0;
    for (size_t e = 0; e < hull.edges.size(); e += 2) {
        // Only edges that touch vertex 0 matter here; their other ends are its neighbours. A box
        // corner has exactly three, so a fourth rules the shape out.
        if (hull.edges[e] != 0 && hull.edges[e + 1] != 0) continue;
        if (found == 3) return;
        next[found++] = hull.edges[e] == 0 ? hull.edges[e + 1] : hull.edges[e];
    }
    if (found != 3) return;
    const Vector3& origin = hull.vertices[0];
    const Vector3 edge[3] = {hull.vertices[next[0]] - origin, hull.vertices[next[1]] - origin,
                             hull.vertices[next[2]] - origin};
    const float size = Math::Magnitude(edge[0]) + Math::Magnitude(edge[1]) + Math::Magnitude(edge[2]);
    for (const Vector3& v : hull.vertices) {
        bool matched = false;
        // Each bit adds one edge: bits = 5 tests origin + edge[0] + edge[2].
        for (int bits = 0; bits < 8 && !matched; ++bits) {
            Vector3 corner = origin;
            for (int i = 0; i < 3; ++i)
                if (bits & (1 << i)) corner += edge[i];
            // The tolerance grows with the shape, so the answer does not depend on its scale.
            matched = Math::Magnitude(v - corner) <= 1e-5f * size;
        }
        if (!matched) return;
    }
    hull.parallelepiped = true;
    hull.corner[0] = 0;
    for (int i = 0; i < 3; ++i) hull.corner[i + 1] = next[i];
}

// Returns an empty, not valid, hull when the points span no solid; the result is never null.
std::unique_ptr<ConvexHull> ComputeHull(const std::vector<Vector3>& points) {
    auto hull = std::make_unique<ConvexHull>();
    if (points.size() < 4) return hull;
    btConvexHullComputer computer;
    computer.compute(&points[0].x, int(sizeof(Vector3)), int(points.size()), 0, 0);
    for (int i = 0; i < computer.vertices.size(); ++i) {
        const btVector3& v = computer.vertices[i];
        hull->vertices.emplace_back(v.x(), v.y(), v.z());
    }
    // The average of the hull's vertices lies inside a solid hull, which makes it a reference for
    // telling outward from inward.
    Vector3 middle(0);
    for (const Vector3& v : hull->vertices) middle += v;
    if (!hull->vertices.empty()) middle /= float(hull->vertices.size());

    std::vector<uint32_t> polygon;
    for (int f = 0; f < computer.faces.size(); ++f) {
        polygon.clear();
        const btConvexHullComputer::Edge* start = &computer.edges[computer.faces[f]];
        const btConvexHullComputer::Edge* e = start;
        do {
            polygon.push_back(uint32_t(e->getTargetVertex()));
            e = e->getNextEdgeOfFace();
        } while (e != start && polygon.size() <= hull->vertices.size());
        if (polygon.size() < 3) continue;
        Vector3 normal(0);  // Newell's normal: sound for any planar polygon
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Vector3& p = hull->vertices[polygon[i]];
            const Vector3& q = hull->vertices[polygon[(i + 1) % polygon.size()]];
            normal += Vector3((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
        }
        if (glm::dot(normal, normal) < 1e-20f) continue;
        // A normal pointing towards the middle means the polygon runs clockwise seen from outside,
        // so b and c are swapped below.
        const bool reversed = glm::dot(normal, hull->vertices[polygon[0]] - middle) < 0;
        // Recorded before the face's triangles are added, so face f owns those from faceFirst[f]
        // up to faceFirst[f + 1].
        hull->faceFirst.push_back(uint32_t(hull->triangles.size() / 3));
        // A fan around the first corner: four corners give (0, 1, 2) and (0, 2, 3).
        for (size_t i = 1; i + 1 < polygon.size(); ++i) {
            const uint32_t a = polygon[0], b = polygon[i], c = polygon[i + 1];
            hull->triangles.insert(hull->triangles.end(), {a, reversed ? c : b, reversed ? b : c});
        }
    }
    hull->faceFirst.push_back(uint32_t(hull->triangles.size() / 3));
    for (int i = 0; i < computer.edges.size(); ++i) {
        const btConvexHullComputer::Edge& e = computer.edges[i];
        const int from = e.getSourceVertex(), to = e.getTargetVertex();
        if (from >= to) continue;  // each edge is stored once per direction
        hull->edges.insert(hull->edges.end(), {uint32_t(from), uint32_t(to)});
        const Vector3 d = Math::Normalized(hull->vertices[to] - hull->vertices[from]);
        bool seen = false;
        for (size_t k = 0; k < hull->edgeDirections.size() && !seen; k += 2) {
            const Vector3 other = Math::Normalized(hull->vertices[hull->edgeDirections[k + 1]] -
                                                   hull->vertices[hull->edgeDirections[k]]);
            // For unit vectors the squared cross product is the squared sine of the angle between
            // them, so directions within about 0.0001 radians count as parallel, opposite ones
            // included.
            seen = glm::dot(glm::cross(d, other), glm::cross(d, other)) < 1e-8f;
        }
        if (!seen) hull->edgeDirections.insert(hull->edgeDirections.end(), {uint32_t(from), uint32_t(to)});
    }
    // A flat result is cleared completely, so no vertices or edges remain in a hull that is not
    // valid.
    if (!hull->valid()) *hull = ConvexHull{};
    else FindParallelepiped(*hull);
    return hull;
}

}  // namespace

const ConvexHull& CollisionMesh::Hull() const {
    if (!hull) hull = ComputeHull(points);
    return *hull;
}

std::shared_ptr<const CollisionMesh> CollisionMesh::Box(const Vector3& size) {
    const Vector3 h = size * 0.5f;
    std::vector<Vector3> v;
    // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z, so vertex 5 is (+x,
    // -y, +z). The index table below relies on this order.
    for (int i = 0; i < 8; ++i) v.emplace_back(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    // Two triangles per face, in the order +x, -x, +y, -y, +z, -z.
    std::vector<uint32_t> t = {1, 3, 7, 1, 7, 5, 0, 4, 6, 0, 6, 2, 2, 6, 7, 2, 7, 3,
                               0, 1, 5, 0, 5, 4, 4, 5, 7, 4, 7, 6, 0, 2, 3, 0, 3, 1};
    return std::make_shared<CollisionMesh>(std::move(v), std::move(t));
}

std::shared_ptr<const CollisionMesh> CollisionMesh::Cylinder(float radius, float height, int sides) {
    sides = std::max(sides, 3);
    std::vector<Vector3> v;
    std::vector<uint32_t> t;
    const float h = height * 0.5f;
    for (int i = 0; i < sides; ++i) {
        const float angle = 2.0f * 3.14159265358979f * float(i) / float(sides);
        const float x = radius * std::cos(angle), z = radius * std::sin(angle);
        // Corner i of the ring is vertex 2 * i at the bottom and 2 * i + 1 at the top.
        v.emplace_back(x, -h, z);
        v.emplace_back(x, h, z);
    }
    const uint32_t n = uint32_t(sides);
    for (uint32_t i = 0; i < n; ++i) {
        // Wraps round, so the last side joins the first corner.
        const uint32_t j = (i + 1) % n;
        t.insert(t.end(), {2 * i, 2 * i + 1, 2 * j + 1, 2 * i, 2 * j + 1, 2 * j});    // side, facing out
        // Each cap is a fan from corner 0, which needs sides - 2 triangles: with 4 sides, i = 1
        // and 2 give the bottom (0, 2, 4) and (0, 4, 6).
        if (i >= 1 && i + 1 < n) {
            t.insert(t.end(), {0, 2 * i, 2 * (i + 1)});                            // bottom, facing down
            t.insert(t.end(), {1, 2 * (i + 1) + 1, 2 * i + 1});                    // top, facing up
        }
    }
    return std::make_shared<CollisionMesh>(std::move(v), std::move(t));
}
