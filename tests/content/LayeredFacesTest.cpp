// No look has two faces lying on one another: the depth buffer cannot tell such faces apart, so
// they flicker in turns as the camera moves (a wall's top and its cap's top once did).

#include "content/Catalog.h"
#include "content/GameTypes.h"
#include "game/core/ObjectPool.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Triangle = std::array<Vector3, 3>;
using Polygon = std::vector<Vector2>;

constexpr float planeTolerance = 1e-4f;   // metres off the plane still counted on it
constexpr float areaTolerance = 1e-5f;    // square metres of overlap that are still a touch

Vector3 NormalOf(const Triangle& t) { return glm::cross(t[1] - t[0], t[2] - t[0]); }

// Both triangles in one plane, whichever way each faces: with faces drawn from both sides (a
// fading look), one facing away flickers as well.
bool Coplanar(const Triangle& a, const Triangle& b) {
    const Vector3 n = glm::normalize(NormalOf(a));
    if (std::abs(glm::dot(n, glm::normalize(NormalOf(b)))) < 1 - 1e-5f) return false;
    for (const Vector3& p : b)
        if (std::abs(glm::dot(p - a[0], n)) > planeTolerance) return false;
    return true;
}

// The triangle seen along the normal's largest axis, anticlockwise.
Polygon Flatten(const Triangle& t, int axis) {
    Polygon out;
    for (const Vector3& p : t) out.emplace_back(p[(axis + 1) % 3], p[(axis + 2) % 3]);
    const Vector2 u = out[1] - out[0], v = out[2] - out[0];
    if (u.x * v.y - u.y * v.x < 0) std::swap(out[1], out[2]);
    return out;
}

float Area(const Polygon& p) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 &a = p[i], &b = p[(i + 1) % p.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return std::abs(twice) * 0.5f;
}

// What of the subject lies inside the convex, anticlockwise clip polygon.
Polygon Clip(Polygon subject, const Polygon& clip) {
    for (size_t i = 0; i < clip.size() && !subject.empty(); ++i) {
        const Vector2 a = clip[i], edge = clip[(i + 1) % clip.size()] - a;
        const auto side = [&](Vector2 p) { return edge.x * (p.y - a.y) - edge.y * (p.x - a.x); };
        Polygon kept;
        for (size_t k = 0; k < subject.size(); ++k) {
            const Vector2 p = subject[k], q = subject[(k + 1) % subject.size()];
            const float sp = side(p), sq = side(q);
            if (sp >= 0) kept.push_back(p);
            if ((sp >= 0) != (sq >= 0)) kept.push_back(p + (q - p) * (sp / (sp - sq)));
        }
        subject = std::move(kept);
    }
    return subject;
}

float SharedArea(const Triangle& a, const Triangle& b) {
    const Vector3 n = glm::abs(NormalOf(a));
    const int axis = n.x >= n.y && n.x >= n.z ? 0 : n.y >= n.z ? 1 : 2;
    // Measured in the plane: the flattening shrinks areas by the normal's share along the axis.
    const float shrink = n[axis] / glm::length(n);
    return Area(Clip(Flatten(a, axis), Flatten(b, axis))) / shrink;
}

// Each pair of faces of the mesh that lie on one another, described.
std::vector<std::string> LayeredFaces(const Mesh& mesh) {
    std::vector<Triangle> triangles;
    const auto& v = mesh.vertices();
    const auto& index = mesh.indices();
    for (size_t i = 0; i + 2 < index.size(); i += 3) {
        const Triangle t{v[index[i]].position, v[index[i + 1]].position, v[index[i + 2]].position};
        if (glm::length(NormalOf(t)) > 1e-9f) triangles.push_back(t);
    }
    std::vector<std::string> found;
    for (size_t i = 0; i < triangles.size(); ++i)
        for (size_t k = i + 1; k < triangles.size(); ++k) {
            if (!Coplanar(triangles[i], triangles[k])) continue;
            const float shared = SharedArea(triangles[i], triangles[k]);
            if (shared <= areaTolerance) continue;
            const Triangle& t = triangles[i];
            std::ostringstream line;
            line << mesh.name() << ": " << shared << " m2 shared by faces at (" << t[0].x << ", " << t[0].y << ", "
                 << t[0].z << ") and (" << triangles[k][0].x << ", " << triangles[k][0].y << ", "
                 << triangles[k][0].z << ")";
            found.push_back(line.str());
        }
    return found;
}

Triangle Flat(Vector3 a, Vector3 b, Vector3 c) { return {a, b, c}; }

}  // namespace

TEST(LayeredFaces, TheCheckTellsLayeredFromTouchingFaces) {
    struct Case {
        const char* what;
        Triangle a, b;
        bool layered;
    };
    const Triangle floor = Flat({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    const Case cases[] = {
        {"the same face twice", floor, floor, true},
        {"facing the other way", floor, Flat({0, 0, 0}, {1, 0, 0}, {0, 0, 1}), true},
        {"partly over it", floor, Flat({0.2f, 0, 0.2f}, {0.2f, 0, 2}, {2, 0, 0.2f}), true},
        {"sharing an edge only", floor, Flat({1, 0, 0}, {0, 0, 1}, {1, 0, 1}), false},
        {"a hair above", floor, Flat({0, 0.01f, 0}, {0, 0.01f, 1}, {1, 0.01f, 0}), false},
        {"beside it in its plane", floor, Flat({2, 0, 0}, {2, 0, 1}, {3, 0, 0}), false},
        {"crossing it", floor, Flat({0, -1, 0.2f}, {0, 1, 0.2f}, {1, 0, 0.2f}), false},
    };
    for (const Case& c : cases) {
        const bool layered = Coplanar(c.a, c.b) && SharedArea(c.a, c.b) > areaTolerance;
        EXPECT_EQ(layered, c.layered) << c.what;
    }
}

// Every mesh any prefab kind shows, its pickups, wrecks and pieces included, as the game builds it.
TEST(LayeredFaces, NoLookOfAnyKindHasFacesOnOneAnother) {
    {
        World world{{.echoLog = false}};
        const Catalog& catalog = GameCatalog();
        for (const std::string& kind : catalog.PrefabKinds()) ASSERT_NE(catalog.BuildPrefab(kind, world), nullptr) << kind;
        std::vector<MeshRenderer*> renderers;
        world.FindObjectsOfType(renderers, true);
        std::set<const Mesh*> meshes;
        for (const MeshRenderer* r : renderers)
            if (r->mesh) meshes.insert(r->mesh.get());
        EXPECT_GT(meshes.size(), catalog.PrefabKinds().size());
        for (const Mesh* mesh : meshes) {
            const std::vector<std::string> pairs = LayeredFaces(*mesh);
            EXPECT_TRUE(pairs.empty()) << pairs.size() << " pairs, the first " << pairs.front();
        }
    }
}
