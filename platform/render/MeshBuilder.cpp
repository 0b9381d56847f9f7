/*
 * Turns primitives into two growing lists, vertices and indices, that Build copies into a mesh.
 * Each primitive first stores its own centre and turn in primCenter and primTurn, then sends
 * corners in its local space through Add, which applies that placement and the builder's before
 * storing them. The indices Add returns go to Triangle, in an order that makes the face point
 * outwards. Spheres, ellipsoids, capsules and rocks share one generator, Surface, while the other
 * primitives lay out their own corners.
 */
#include "platform/render/MeshBuilder.h"

#include <cmath>

namespace {

constexpr float pi = 3.14159265358979f;

// A repeatable value in [0, 1) for a grid point of a rock.
float Hash(uint32_t seed, int a, int b) {
    // Unsigned arithmetic wraps by definition, so the same seed and grid point give the same value
    // on every platform.
    uint32_t h = seed * 0x9E3779B1u ^ uint32_t(a) * 0x85EBCA77u ^ uint32_t(b) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // Only 24 bits are kept because a float holds them exactly: the largest result is 0xFFFFFF /
    // 0x1000000, just under 1. Converting all 32 bits could round up to 1.
    return float(h & 0xFFFFFF) / float(0x1000000);
}

}  // namespace

// Replaces the placement instead of adding to the last one. Vertices already added stay where they
// are, since Add stores final positions.
MeshBuilder& MeshBuilder::At(const Vector3& at, const Quaternion& rotation) {
    offset = at;
    turn = rotation;
    return *this;
}

// The position is turned and moved by the primitive first, then by the builder. With At({10, 0,
// 0}) and a box centred at (0, 1, 0), the local corner (0.5, 0.5, 0.5) ends at (10.5, 1.5, 0.5).
// Normals are only turned, and normalized here, so callers may pass them at any length but zero.
uint32_t MeshBuilder::Add(const Vector3& localPos, const Vector3& localNormal, const Color& color, Vector2 uv) {
    // The right-hand turn acts first, matching the order used for the position.
    const Quaternion r = turn * primTurn;
    vertices.push_back({offset + turn * (primCenter + primTurn * localPos), Math::Normalized(r * localNormal), color, uv});
    return uint32_t(vertices.size() - 1);
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

MeshBuilder& MeshBuilder::Box(const Vector3& center, const Vector3& size, const Color& color,
                              const Quaternion& rotation) {
    primCenter = center;
    primTurn = rotation;
    const Vector3 h = size * 0.5f;
    // Per face: outward normal n and axes u, v with u x v = n.
    const Vector3 faces[6][3] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                 {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                 {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
    // Each face gets four vertices of its own, 24 in all, because corners shared between faces
    // would need one normal for three directions and the edges would look rounded.
    for (const auto& [n, u, v] : faces) {
        // Multiplying by h picks the half size along each axis. For size (2, 4, 6) the +x face has
        // its centre at (1, 0, 0), du = (0, 2, 0) and dv = (0, 0, 3).
        const Vector3 c = n * h, du = u * h, dv = v * h;
        const uint32_t p00 = Add(c - du - dv, n, color, {0, 0});
        const uint32_t p10 = Add(c + du - dv, n, color, {1, 0});
        const uint32_t p11 = Add(c + du + dv, n, color, {1, 1});
        const uint32_t p01 = Add(c - du + dv, n, color, {0, 1});
        Triangle(p00, p10, p11);
        Triangle(p00, p11, p01);
    }
    return *this;
}

// Sweeps rows of points from pole to pole around the local y axis. A seed of 0 means no bumps;
// capHeight is the length of the straight part between the two halves, 0 for none.
void MeshBuilder::Surface(const Vector3& center, const Vector3& radii, const Quaternion& rotation, const Color& color,
                          int rings, int segments, float capHeight, bool flatShade, uint32_t seed) {
    primCenter = center;
    primTurn = rotation;
    // An even count puts a row exactly on the equator, where a capsule is split: 5 becomes 6, 7
    // becomes 8.
    rings = std::max(2, rings + rings % 2);
    segments = std::max(3, segments);
    // Rows from the top pole to the bottom one; a capsule repeats the equator, once per half.
    struct Row {
        float theta, lift;
    };
    std::vector<Row> rows;
    for (int i = 0; i <= rings; ++i) {
        const float theta = pi * float(i) / float(rings);
        // The equator is pushed twice for a capsule, first lifted with the upper half, then
        // lowered with the other, and the band between them is the straight wall. With 8 rings and
        // capHeight 1 that makes 10 rows, the two equators at y = 0.5 and -0.5.
        if (capHeight > 0 && i == rings / 2) rows.push_back({theta, capHeight * 0.5f});
        rows.push_back({theta, i < rings / 2 ? capHeight * 0.5f : -capHeight * 0.5f});
    }
    const int columns = segments + 1;
    auto point = [&](size_t row, int column, Vector3& normal) {
        // The last column wraps to angle 0, so its position matches the first column exactly and
        // no crack opens at the seam.
        const float theta = rows[row].theta, phi = 2 * pi * float(column % segments) / float(segments);
        const Vector3 dir(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        float bump = 1;
        // The poles take one bump, so the rock stays closed there.
        const bool pole = row == 0 || row + 1 == rows.size();
        // Scales the point by 0.78 to just under 1.08, so a rock can reach slightly past its
        // nominal size. The column wraps here too, or the seam would get two different bumps.
        if (seed) bump = 0.78f + 0.3f * Hash(seed, int(row), pole ? 0 : column % segments);
        // Dividing by the radii gives the true normal of an ellipsoid; the direction itself would
        // be right only for equal radii.
        normal = Math::Normalized(dir / radii);
        return dir * radii * bump + Vector3(0, rows[row].lift, 0);
    };
    if (!flatShade) {
        // The builder may already hold other primitives, so the grid's indices count from here.
        const uint32_t first = uint32_t(vertices.size());
        for (size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < columns; ++c) {
                Vector3 n;
                const Vector3 p = point(r, c, n);
                // The seam column repeats positions but carries u = 1 where the first has 0, so a
                // picture does not run backwards across the last segment.
                Add(p, n, color, {float(c) / float(segments), 1 - float(r) / float(rows.size() - 1)});
            }
        for (size_t r = 0; r + 1 < rows.size(); ++r)
            for (int c = 0; c < segments; ++c) {
                const uint32_t a = first + uint32_t(r * columns + c), b = a + 1;
                const uint32_t below = a + uint32_t(columns), belowNext = below + 1;
                // In the top band a and b are both the pole, so this half of the quad has no area;
                // in the bottom band the same holds for the other half. Sixteen segments and 8
                // rings give 6 * 32 + 2 * 16 = 224 triangles.
                if (r > 0) Triangle(a, b, below);
                if (r + 2 < rows.size()) Triangle(b, belowNext, below);
            }
        return;
    }
    // Faceted: every triangle its own vertices with the face's normal.
    const Quaternion saved = primTurn;
    for (size_t r = 0; r + 1 < rows.size(); ++r)
        for (int c = 0; c < segments; ++c) {
            Vector3 n;
            const Vector3 a = point(r, c, n), b = point(r, c + 1, n), below = point(r + 1, c, n),
                          belowNext = point(r + 1, c + 1, n);
            auto face = [&](const Vector3& p, const Vector3& q, const Vector3& s) {
                // Taken from the corners in winding order, so the normal points to the same side
                // as the triangle faces. The smooth normal left in n is not used here.
                const Vector3 normal = Math::Normalized(glm::cross(q - p, s - p));
                // Darkens by up to 8 percent. Both triangles of a quad hash the same row and
                // column and so get the same shade.
                const float shade = 0.92f + 0.08f * Hash(seed + 7, int(r), c);
                const Color tinted(Vector3(color) * shade, color.a);
                primTurn = saved;
                // The three Add calls may run in any order, but each index still belongs to its
                // own corner, so the winding holds.
                Triangle(Add(p, normal, tinted), Add(q, normal, tinted), Add(s, normal, tinted));
            };
            if (r > 0) face(a, b, below);
            if (r + 2 < rows.size()) face(b, belowNext, below);
        }
}

MeshBuilder& MeshBuilder::Sphere(const Vector3& center, float radius, const Color& color, int segments) {
    Surface(center, Vector3(radius), Math::Identity(), color, segments / 2, segments, 0, false, 0);
    return *this;
}

MeshBuilder& MeshBuilder::Ellipsoid(const Vector3& center, const Vector3& radii, const Color& color, int segments) {
    Surface(center, radii, Math::Identity(), color, segments / 2, segments, 0, false, 0);
    return *this;
}

MeshBuilder& MeshBuilder::Capsule(const Vector3& center, float radius, float height, const Color& color,
                                  const Quaternion& rotation, int segments) {
    // The two round ends take one radius each from the height: radius 0.5 and height 2 leave a
    // straight part of 1. A height below the diameter gives a plain sphere.
    Surface(center, Vector3(radius), rotation, color, segments / 2, segments, std::max(0.0f, height - 2 * radius),
            false, 0);
    return *this;
}

MeshBuilder& MeshBuilder::Rock(const Vector3& center, const Vector3& size, const Color& color, uint32_t seed) {
    // Setting the lowest bit keeps the seed from being 0, which would switch the bumps off; seeds
    // 4 and 5 therefore make the same rock. The 5 rings become 6 in Surface.
    Surface(center, size * 0.5f, Math::Identity(), color, 5, 7, 0, true, seed | 1);
    return *this;
}

MeshBuilder& MeshBuilder::Cylinder(const Vector3& center, float radius, float height, const Color& color,
                                   const Quaternion& rotation, int segments) {
    primCenter = center;
    primTurn = rotation;
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    const uint32_t first = uint32_t(vertices.size());
    // One column more than segments, so that u can reach 1 at the seam.
    for (int j = 0; j <= segments; ++j) {
        const float phi = 2 * pi * float(j) / float(segments);
        const Vector3 n(std::cos(phi), 0, std::sin(phi));
        Add(n * radius + Vector3(0, -h, 0), n, color, {float(j) / float(segments), 0});
        Add(n * radius + Vector3(0, h, 0), n, color, {float(j) / float(segments), 1});
    }
    for (int j = 0; j < segments; ++j) {
        // Vertices were added in bottom, top pairs, so column j starts at first + 2j and the next
        // column's pair follows directly.
        const uint32_t bottom = first + uint32_t(2 * j), top = bottom + 1, nextBottom = bottom + 2, nextTop = bottom + 3;
        Triangle(bottom, top, nextBottom);
        Triangle(top, nextTop, nextBottom);
    }
    // The caps repeat the rim's positions because their normals point along y, not outwards as on
    // the side.
    for (const float y : {h, -h}) {
        const Vector3 n(0, y > 0 ? 1.0f : -1.0f, 0);
        const uint32_t middle = Add(Vector3(0, y, 0), n, color, {0.5f, 0.5f});
        const uint32_t ring = uint32_t(vertices.size());
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2 * pi * float(j) / float(segments);
            Add(Vector3(std::cos(phi) * radius, y, std::sin(phi) * radius), n, color,
                {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
        }
        for (int j = 0; j < segments; ++j) {
            // Going round by rising angle faces down when seen from the middle, so the top cap
            // takes its rim points in reverse.
            if (y > 0) Triangle(middle, ring + uint32_t(j + 1), ring + uint32_t(j));
            else Triangle(middle, ring + uint32_t(j), ring + uint32_t(j + 1));
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::Cone(const Vector3& center, float radius, float height, const Color& color,
                               const Quaternion& rotation, int segments) {
    primCenter = center;
    primTurn = rotation;
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    // Tilts the side normal upwards to stand square to the slant. With radius 1 and height 2 it is
    // 0.5: the normal (1, 0.5) times the slant (-1, 2) gives 0. The lower limit avoids dividing by
    // a zero height.
    const float slope = radius / std::max(height, Math::Epsilon);
    for (int j = 0; j < segments; ++j) {
        const float phi0 = 2 * pi * float(j) / float(segments), phi1 = 2 * pi * float(j + 1) / float(segments);
        const float mid = (phi0 + phi1) * 0.5f;
        auto side = [&](float phi) { return Vector3(std::cos(phi), slope, std::sin(phi)); };
        const uint32_t a = Add(Vector3(std::cos(phi0) * radius, -h, std::sin(phi0) * radius), side(phi0), color);
        // Every segment has its own tip vertex, with the normal of the segment's middle angle,
        // since no single normal suits all sides at the point.
        const uint32_t tip = Add(Vector3(0, h, 0), side(mid), color);
        const uint32_t b = Add(Vector3(std::cos(phi1) * radius, -h, std::sin(phi1) * radius), side(phi1), color);
        Triangle(a, tip, b);
    }
    const Vector3 down(0, -1, 0);
    const uint32_t middle = Add(Vector3(0, -h, 0), down, color);
    const uint32_t ring = uint32_t(vertices.size());
    for (int j = 0; j <= segments; ++j) {
        const float phi = 2 * pi * float(j) / float(segments);
        Add(Vector3(std::cos(phi) * radius, -h, std::sin(phi) * radius), down, color);
    }
    for (int j = 0; j < segments; ++j) Triangle(middle, ring + uint32_t(j), ring + uint32_t(j + 1));
    return *this;
}

MeshBuilder& MeshBuilder::Checker(const Vector3& center, Vector2 size, int tiles, const Color& a, const Color& b) {
    primCenter = center;
    primTurn = Math::Identity();
    tiles = std::max(1, tiles);
    // A size of 4 with 2 tiles gives tiles of 2, with corners starting at -2 and 0.
    const Vector2 tile = size / float(tiles);
    const Vector3 up(0, 1, 0);
    for (int i = 0; i < tiles; ++i)
        for (int k = 0; k < tiles; ++k) {
            // Tiles do not share vertices, as a shared corner would blend the two colours. The
            // tile at the lowest x and z takes b.
            const Color& color = (i + k) % 2 ? a : b;
            const Vector3 corner(-size.x * 0.5f + tile.x * float(i), 0, -size.y * 0.5f + tile.y * float(k));
            // u = +z, v = +x, so u x v = +y.
            const uint32_t p00 = Add(corner, up, color);
            const uint32_t p10 = Add(corner + Vector3(0, 0, tile.y), up, color);
            const uint32_t p11 = Add(corner + Vector3(tile.x, 0, tile.y), up, color);
            const uint32_t p01 = Add(corner + Vector3(tile.x, 0, 0), up, color);
            Triangle(p00, p10, p11);
            Triangle(p00, p11, p01);
        }
    return *this;
}

// Copies both lists, so the builder can be extended and built again without touching meshes
// already made.
MeshPtr MeshBuilder::Build(std::string name) const { return std::make_shared<const Mesh>(std::move(name), vertices, indices); }
