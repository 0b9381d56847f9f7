/*
 * Feeds colliders damaged, flat, collapsed, rejected and copied shape data and checks what the
 * physics world then reports. Tests place colliders through the fixture's helpers, change them
 * through setters, named fields or transforms, and read the result back as the names an overlap
 * finds. Where data is refused or replaced by a fallback, the text in the world's log is part of
 * the expected behaviour, so rewording a message breaks these tests. The box test runs the same
 * probes in a second world that holds a real box collider and compares the two answers.
 */
#include "tests/platform/physics/PhysicsFixture.h"

namespace {

struct ShapeDataTest : PhysicsTest {};

// Sets a float field by name, as a level file does.
class SetFloat final : public FieldVisitor {
public:
    // Keeps the pointer and not the characters, so the name must outlive the visitor; a string
    // literal does.
    SetFloat(const char* n, float v) : name(n), value(v) {}
    void Visit(const char* field, float& f) override {
        // Compares characters rather than pointers, and leaves other float fields alone. A name
        // that matches no field changes nothing and reports nothing, so a caller must check the
        // effect itself.
        if (std::string_view(field) == name) f = value;
    }

private:
    const char* name;
    float value;
};

}  // namespace

TEST_F(ShapeDataTest, TrianglesPointingPastTheVerticesAreDroppedAndLogged) {
    // The seven indices read as 0 1 2, then 0 2 7, then a lone 1. Index 7 is past the last vertex,
    // 2, and the lone 1 cannot form a triangle, which leaves three indices: one triangle.
    auto mesh = std::make_shared<CollisionMesh>(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
                                                std::vector<uint32_t>{0, 1, 2, 0, 2, 7, 1});
    EXPECT_EQ(mesh->droppedTriangles(), 2) << "one out of range, one left over";
    EXPECT_EQ(mesh->triangles().size(), 3u);
    Mesh("rock", {0, 0, 0}, mesh, false);
    // The sphere's centre is 0.1 above the surviving triangle, exactly its radius, so bare contact
    // counts as an overlap.
    EXPECT_EQ(Overlap({0.2f, 0.1f, 0.2f}, 0.1f), Names{"rock"});
    EXPECT_TRUE(world.log.Contains("mesh collider of 'rock': 2 triangles point past its 3 vertices"));
}

TEST_F(ShapeDataTest, AMeshColliderWithoutTrianglesTouchesNothingAndSaysSoOnce) {
    MeshCollider* node = Mesh("node", {0, 0, 0}, nullptr, true);
    EXPECT_TRUE(Overlap({0, 0, 0}, 5).empty());
    // The step, the move and the second overlap all give the collider another chance to log; the
    // count below must still be one.
    world.Step(0.02);
    node->gameObject()->transform()->SetPosition({0.1f, 0, 0});
    EXPECT_TRUE(Overlap({0, 0, 0}, 5).empty());
    size_t said = 0;
    // The comparison adds 1 for a line that holds the text and 0 for one that does not.
    for (const LogLine& line : world.log.Lines()) said += line.text.find("'node' has no triangles") != std::string::npos;
    EXPECT_EQ(said, 1u);

    // A mesh given later must bring the collider to life. The node now stands at x = 0.1, so the
    // unit box spans -0.4 to 0.6 and holds the origin.
    node->SetMesh(CollisionMesh::Box(Vector3(1)));
    EXPECT_EQ(Overlap({0, 0, 0}, 0.1f), Names{"node"});
}

TEST_F(ShapeDataTest, AFlatConvexMeshFallsBackToItsTriangles) {
    // Four corners in the plane y = 0 enclose no volume, so there is no solid hull to test
    // against.
    auto flat = std::make_shared<CollisionMesh>(std::vector<Vector3>{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}},
                                                std::vector<uint32_t>{0, 2, 1, 0, 3, 2});
    Mesh("plate", {0, 0, 0}, flat, true);
    // At height 0.2 a sphere of radius 0.25 reaches the plate; at 0.3 it stops 0.05 short.
    EXPECT_EQ(Overlap({0.5f, 0.2f, 0.5f}, 0.25f), Names{"plate"});
    EXPECT_TRUE(Overlap({0.5f, 0.3f, 0.5f}, 0.25f).empty());
    EXPECT_TRUE(world.log.Contains("'plate' is flat"));
}

TEST_F(ShapeDataTest, ACollapsedConvexMeshStillAnswersExactly) {
    MeshCollider* node = Mesh("node", {0, 0, 0}, CollisionMesh::Cylinder(1, 2, 8), true);
    node->transform()->SetLocalScale({1, 0, 1});  // squashed flat, as a breaking node is
    // With y scaled to 0 the shape lies in the plane y = 0. A centre 0.5 above it just touches
    // with radius 0.5, and one at 0.6 misses by 0.1, so the flattened shape gains no thickness.
    EXPECT_EQ(Overlap({0, 0.5f, 0}, 0.5f), Names{"node"});
    EXPECT_TRUE(Overlap({0, 0.6f, 0}, 0.5f).empty());
    node->transform()->SetLocalScale(Vector3(0));
    EXPECT_EQ(Overlap({0, 0.5f, 0}, 0.5f), Names{"node"});
    // Scaled to 0 on each axis, the shape is a point at the origin. The centre is sqrt(0.09 +
    // 0.25) = 0.58 away, beyond the radius of 0.5.
    EXPECT_TRUE(Overlap({0.3f, 0.5f, 0}, 0.5f).empty());
}

TEST_F(ShapeDataTest, BadSizesAreLoggedAndTheOldValueKept) {
    SphereCollider* sphere = Sphere("ball", {0, 0, 0}, 1);
    sphere->SetRadius(-2);
    EXPECT_EQ(sphere->radius(), 1);
    CapsuleCollider* capsule = Capsule("pill", {5, 0, 0}, 0.5f, 2);
    capsule->SetDirection(3);
    EXPECT_EQ(capsule->direction(), 1);
    // The refused radius is printed with six decimals and the kept value in short form; the search
    // needs both exactly so.
    EXPECT_TRUE(world.log.Contains("radius -2.000000 is not a size; kept 1"));
    EXPECT_TRUE(world.log.Contains("direction 3 is not 0, 1 or 2; kept 1"));
    // A radius of 0 makes this a point test. The point at 0.99 is inside only while the physics
    // shape, and not just the field, still has radius 1.
    EXPECT_EQ(Overlap({0, 0.99f, 0}, 0), Names{"ball"});
}

TEST_F(ShapeDataTest, FieldsWrittenByNameAndCopiedWithTemplatesTakeEffect) {
    SphereCollider* sphere = Sphere("template", {0, 0, 0}, 0.5f);
    SetFloat radius("radius", 2);
    // This writes the field without going through SetRadius, so the shape has to notice the change
    // by itself: x = 1.9 is outside radius 0.5 but inside radius 2.
    sphere->VisitFields(radius);
    EXPECT_EQ(Overlap({1.9f, 0, 0}, 0), Names{"template"});

    MeshCollider* node = Mesh("node", {10, 0, 0}, CollisionMesh::Box(Vector3(2)), true);
    node->SetTrigger(true);
    GameObject* copy = world.Instantiate(*node->gameObject());
    // Overlaps are compared by name, so the copy needs its own to be told apart from the template
    // at x = 10.
    copy->name = "copy";
    copy->transform()->SetPosition({20, 0, 0});
    auto* copied = copy->GetComponent<MeshCollider>();
    // The copy points to the same mesh object rather than to a duplicate of its data.
    EXPECT_EQ(copied->sharedMesh(), node->sharedMesh());
    EXPECT_TRUE(copied->isTrigger());
    EXPECT_TRUE(copied->convex());
    EXPECT_EQ(Overlap({20, 0, 0}, 0.1f), Names{"copy"});
    // The radius written by name is what gets copied, not the 0.5 the sphere was made with.
    EXPECT_EQ(world.Instantiate(*sphere->gameObject())->GetComponent<SphereCollider>()->radius(), 2);
}

// A convex mesh shaped as a box answers exactly as a box collider of that size does, however it is
// turned and stretched; one sheared by its parent's stretch is no box and keeps its own shape.
TEST_F(ShapeDataTest, ABoxShapedConvexMeshAnswersAsTheBoxItIs) {
    const Quaternion turn = Math::Euler(20, 35, -10);
    const Vector3 at(4, 0.5f, -2), size(1.2f, 2, 0.8f);
    // The twin lives in its own world, so neither collider can get in the way of the other's
    // probes.
    World twinWorld{{.echoLog = false}};
    PhysicsWorld& twinPhysics = twinWorld.Get<PhysicsWorld>();
    GameObject* twin = twinWorld.CreateGameObject("box");
    twin->transform()->SetPosition(at);
    twin->transform()->SetRotation(turn);
    twin->transform()->SetLocalScale({1.5f, 0.5f, 2});
    twin->AddComponent<BoxCollider>()->SetSize(size);
    MeshCollider* mesh = Mesh("box", at, CollisionMesh::Box(size), true);
    mesh->transform()->SetRotation(turn);
    mesh->transform()->SetLocalScale({1.5f, 0.5f, 2});

    // A radius of 0 selects a raycast and a larger one a sweep. Directions need not have unit
    // length; the loop normalizes them.
    const struct {
        Vector3 from, direction;
        float radius;
    } probes[] = {{{4, 5, -2}, {0, -1, 0}, 0},      {{-3, 0.5f, -2}, {1, 0, 0}, 0},   {{4, 0.3f, 6}, {0, 0, -1}, 0.4f},
                  {{9, 3, 3}, {-1, -0.6f, -1}, 0.25f}, {{0, -4, -6}, {0.5f, 1, 0.7f}, 0}};
    for (const auto& probe : probes) {
        const Vector3 direction = Math::Normalized(probe.direction);
        const Vector3 to = probe.from + direction * 20.0f;
        RaycastHit hit, twinHit;
        const bool hitMesh = probe.radius > 0 ? physics.Sweep(probe.from, to, probe.radius, hit)
                                              : physics.Raycast(probe.from, direction, hit);
        const bool hitTwin = probe.radius > 0 ? twinPhysics.Sweep(probe.from, to, probe.radius, twinHit)
                                              : twinPhysics.Raycast(probe.from, direction, twinHit);
        // Stops at a disagreement, because distances and normals can be compared only when both
        // worlds report a hit.
        ASSERT_EQ(hitMesh, hitTwin);
        if (!hitMesh) continue;
        EXPECT_NEAR(hit.distance, twinHit.distance, 1e-4f);
        EXPECT_NEAR(glm::distance(hit.normal, twinHit.normal), 0, 1e-4f);
    }
    for (const Vector3& p : {Vector3(4, 0.5f, -2), Vector3(5.2f, 1, -1), Vector3(3, -0.5f, -3.5f)})
        EXPECT_EQ(Overlap(p, 0.3f), twinPhysics.OverlapSphere(p, 0.3f).empty() ? Names{} : Names{"box"});

    // Stretched along x after a turn of 45 degrees: the unit cube becomes a rhombic prism, whose
    // corner on +x reaches 1.5 * sqrt(0.5) * 2 = 2.12 out, where a box's would not.
    GameObject* stretch = Place("stretch", {-10, 0, 0});
    stretch->transform()->SetLocalScale({3, 1, 1});
    MeshCollider* sheared = Mesh("sheared", {0, 0, 0}, CollisionMesh::Box(Vector3(1)), true);
    // Passing false keeps the local values, so the parent's stretch acts on the turned cube and
    // shears it.
    sheared->transform()->SetParent(stretch->transform(), false);
    sheared->transform()->SetLocalRotation(Math::Euler(0, 45, 0));
    EXPECT_EQ(Overlap({-10 + 2.05f, 0, 0}, 0.05f), Names{"sheared"});
    // Along z the prism reaches only sqrt(0.5) = 0.71, while the sphere comes no nearer than 1.0 -
    // 0.2 = 0.8.
    EXPECT_TRUE(Overlap({-10 + 0.1f, 0, 1.0f}, 0.2f).empty());
}
