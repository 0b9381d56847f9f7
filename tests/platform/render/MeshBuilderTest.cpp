/*
 * Checks generated meshes by their geometry, the index clean-up a mesh does when it is made, and
 * the deferred building of library meshes. A builder collects primitives through chained calls,
 * and Build turns them into a named mesh whose vertices, indices and bounds the tests read back.
 * For the library the same kind of build function is handed over as a callback, and a counter in
 * it shows when it runs.
 */
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshLibrary.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One shape and the point its triangles must face away from. The facing test works for shapes
// whose whole surface can be seen from `center`; a shape with hollows could fail it though wound
// correctly.
struct ShapeCase {
    std::string name;
    std::function<void(MeshBuilder&)> build;
    Vector3 center;
};

}  // namespace

// Culling keeps only triangles that face out: every shape, wherever it is placed and however it is
// turned, winds its triangles away from its own middle, and its normals have unit length.
TEST(MeshBuilder, EveryShapeFacesOutwards) {
    // Away from the origin, so that facing is measured from the shape's own middle; winding judged
    // from the origin would give other answers.
    const Vector3 at(3, 1, -2);
    const Quaternion tilt = Math::Euler(30, 45, 10);
    const Color c(1);
    // The placed box shows the order of the frame: its local centre (0, 1, 0) is turned first and
    // then shifted by (10, 0, 0).
    const ShapeCase cases[] = {
        {"box", [&](MeshBuilder& b) { b.Box(at, {1, 2, 3}, c, tilt); }, at},
        {"sphere", [&](MeshBuilder& b) { b.Sphere(at, 0.7f, c); }, at},
        {"ellipsoid", [&](MeshBuilder& b) { b.Ellipsoid(at, {2, 0.5f, 1}, c); }, at},
        {"capsule", [&](MeshBuilder& b) { b.Capsule(at, 0.4f, 2, c, tilt); }, at},
        {"cylinder", [&](MeshBuilder& b) { b.Cylinder(at, 0.5f, 1.5f, c, tilt); }, at},
        {"cone", [&](MeshBuilder& b) { b.Cone(at, 0.5f, 1.5f, c, tilt); }, at},
        {"rock", [&](MeshBuilder& b) { b.Rock(at, {2, 1, 1.5f}, c, 7); }, at},
        {"placed box", [&](MeshBuilder& b) { b.At({10, 0, 0}, tilt).Box({0, 1, 0}, Vector3(1), c); },
         Vector3(10, 0, 0) + tilt * Vector3(0, 1, 0)},
    };
    for (const ShapeCase& shape : cases) {
        MeshBuilder builder;
        shape.build(builder);
        const MeshPtr mesh = builder.Build(shape.name);
        // Four triangles are the fewest that can close a solid. The check also keeps an empty mesh
        // from passing, since the loops below would then test nothing.
        ASSERT_GT(mesh->TriangleCount(), 3u) << shape.name;
        const auto& v = mesh->vertices();
        const auto& index = mesh->indices();
        for (size_t i = 0; i < index.size(); i += 3) {
            const Vector3 a = v[index[i]].position, b = v[index[i + 1]].position, d = v[index[i + 2]].position;
            // The cross product points to the side from which a, b, d run counter-clockwise, and
            // its length is twice the area. Near zero its direction means nothing, hence the skip
            // below.
            const Vector3 outward = glm::cross(b - a, d - a);
            if (glm::length(outward) < 1e-6f) continue;  // a sliver at a pole
            const Vector3 middle = (a + b + d) / 3.0f;
            EXPECT_GT(glm::dot(outward, middle - shape.center), 0) << shape.name << " triangle " << i / 3;
        }
        for (const MeshVertex& vertex : v) EXPECT_NEAR(glm::length(vertex.normal), 1, 1e-3f) << shape.name;
    }
}

TEST(MeshBuilder, BoundsAndColoursFollowThePrimitives) {
    MeshBuilder builder;
    builder.Box({0, 1, 0}, {2, 2, 2}, {1, 0, 0, 1}).Sphere({0, 3, 0}, 0.5f, {0, 0, 1, 1});
    // The box spans y 0 to 2 and gives the lower bound; the sphere's top at 3 + 0.5 gives the
    // upper one. The colours at both ends of the vertex list show that primitives are stored in
    // call order.
    const MeshPtr mesh = builder.Build("two");
    EXPECT_EQ(mesh->boundsMin(), Vector3(-1, 0, -1));
    EXPECT_NEAR(mesh->boundsMax().y, 3.5f, 1e-4f);
    EXPECT_EQ(mesh->vertices().front().color, Color(1, 0, 0, 1));
    EXPECT_EQ(mesh->vertices().back().color, Color(0, 0, 1, 1));
}

TEST(Mesh, DropsTrianglesThatPointPastItsVertices) {
    // With three vertices, (0, 1, 2) stays, (0, 1, 9) goes because there is no vertex 9, and the
    // trailing 2, 1 goes because it makes no whole triangle.
    const Mesh mesh("broken", {MeshVertex{}, MeshVertex{}, MeshVertex{}}, {0, 1, 2, 0, 1, 9, 2, 1});
    EXPECT_EQ(mesh.indices(), (std::vector<uint32_t>{0, 1, 2}));
}

// A library mesh is built the first time its data is read, once, and reads as the builder's own.
TEST(MeshLibrary, AMeshIsBuiltWhenFirstReadAndOnce) {
    World world{{.echoLog = false}};
    int builds = 0;
    auto box = [&builds](MeshBuilder& b) {
        ++builds;
        b.Box({1, 2, 3}, {2, 2, 2}, Color(1));
    };
    MeshPtr mesh = world.Get<MeshLibrary>().Get("box", box);
    EXPECT_EQ(builds, 0) << "nothing read it yet";
    EXPECT_EQ(mesh->name(), "box");
    EXPECT_EQ(builds, 0) << "the name is not its data";
    EXPECT_EQ(world.Get<MeshLibrary>().Get("box", box), mesh) << "one mesh a name";
    MeshBuilder direct;
    box(direct);
    const MeshPtr expected = direct.Build("box");
    // Building the expected mesh ran the same counted function, so the count starts again; the 1
    // at the end is then the library's own build, shared by all five reads.
    builds = 0;
    EXPECT_EQ(mesh->boundsMin(), expected->boundsMin());
    EXPECT_EQ(mesh->boundsMax(), expected->boundsMax());
    EXPECT_EQ(mesh->TriangleCount(), expected->TriangleCount());
    EXPECT_EQ(mesh->vertices().size(), expected->vertices().size());
    EXPECT_EQ(mesh->indices(), expected->indices());
    EXPECT_EQ(builds, 1);
}
