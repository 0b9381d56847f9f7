#pragma once
// Puts meshes together from primitives, each placed, turned, sized and coloured on its own:
//     MeshBuilder b;
//     b.Box({0, 1, 0}, {1, 2, 1}, red).Sphere({0, 2.4f, 0}, 0.4f, skin);
//     MeshPtr body = b.Build("hero");
// Sizes are full extents (a box of size 1 spans -0.5 to 0.5). Every triangle (a, b, c) has
// (b - a) x (c - a) pointing out of its shape, in the engine's axes (+x right, +y up, +z forward).

#include "platform/render/Mesh.h"

#include <cstdint>
#include <string>
#include <vector>

class MeshBuilder {
public:
    // Placement applied to every primitive added until the next call (default: none).
    MeshBuilder& At(const Vector3& offset, const Quaternion& rotation = Math::Identity());

    MeshBuilder& Box(const Vector3& center, const Vector3& size, const Color& color,
                     const Quaternion& rotation = Math::Identity());
    MeshBuilder& Sphere(const Vector3& center, float radius, const Color& color, int segments = 16);
    MeshBuilder& Ellipsoid(const Vector3& center, const Vector3& radii, const Color& color, int segments = 16);
    // Upright along the rotated +y; height is end to end, caps included.
    MeshBuilder& Capsule(const Vector3& center, float radius, float height, const Color& color,
                         const Quaternion& rotation = Math::Identity(), int segments = 14);
    MeshBuilder& Cylinder(const Vector3& center, float radius, float height, const Color& color,
                          const Quaternion& rotation = Math::Identity(), int segments = 16);
    // Base at center - height/2, tip at center + height/2 along the rotated +y.
    MeshBuilder& Cone(const Vector3& center, float radius, float height, const Color& color,
                      const Quaternion& rotation = Math::Identity(), int segments = 16);
    // A lumpy, faceted boulder; the same seed gives the same rock.
    MeshBuilder& Rock(const Vector3& center, const Vector3& size, const Color& color, uint32_t seed);
    // A flat square grid on y = center.y, tiles alternating between two colours.
    MeshBuilder& Checker(const Vector3& center, Vector2 size, int tiles, const Color& a, const Color& b);

    bool Empty() const { return vertices.empty(); }
    MeshPtr Build(std::string name) const;

private:
    uint32_t Add(const Vector3& localPos, const Vector3& localNormal, const Color& color, Vector2 uv = Vector2(0));
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    void Surface(const Vector3& center, const Vector3& radii, const Quaternion& rotation, const Color& color,
                 int rings, int segments, float capHeight, bool flatShade, uint32_t seed);

    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    Vector3 offset{0};
    Quaternion turn = Math::Identity();
    // For the primitive being added: its own placement inside the builder's.
    Vector3 primCenter{0};
    Quaternion primTurn = Math::Identity();
};
