/*
 * Checks overlaps, raycasts, sweeps and the layer stamp against distances worked out by hand, and
 * against changes made to the scene between queries. The tests place colliders through the
 * fixture's helpers, then compare the names found, or a hit's distance, normal and point, with
 * expected values. Moves, scaling, switching on or off and layer changes are queried with no step
 * in between, so the tests also hold queries to picking up edits by themselves. Names are compared
 * as ordered lists, which makes the order of results part of what is checked.
 */
#include "tests/platform/physics/PhysicsFixture.h"

#include <cmath>

namespace {

// Adds nothing to the fixture. It gives the suite its name and is the type through which the
// helper below reaches Overlap.
struct QueryTest : PhysicsTest {};

// A sphere placed along dir at `gap` outside the point reaches it with radius gap exactly; a
// thousandth more touches, a thousandth less does not.
void ExpectReachesExactly(QueryTest& t, const Vector3& surfacePoint, const Vector3& outward, const char* what) {
    // Callers pass directions of any length, such as (1, 1, 1), and the step along dir must be
    // exactly `gap` long. The direction must also keep surfacePoint as the nearest point of the
    // shape, or the true distance would be less than the gap.
    const Vector3 dir = Math::Normalized(outward);
    for (float gap : {0.02f, 0.3f, 1.0f}) {
        const Vector3 center = surfacePoint + dir * gap;
        // A size of exactly 1 means that no other collider may be in reach, which is why tests
        // with several shapes set them 10 apart. The margin scales with the gap: 0.00002 at gap
        // 0.02, 0.001 at gap 1.
        EXPECT_EQ(t.Overlap(center, gap * 1.001f).size(), 1u) << what << " gap " << gap;
        EXPECT_TRUE(t.Overlap(center, gap * 0.999f).empty()) << what << " gap " << gap;
    }
}

}  // namespace

TEST_F(QueryTest, SphereOverlapIsExactAtBoxCornersEdgesAndFaces) {
    const Quaternion turn = Math::Euler(0, 30, 0);
    Box("box", {1, 2, 3}, {2, 4, 6}, turn);
    const Vector3 c{1, 2, 3};
    // A size of 2 by 4 by 6 gives half extents 1, 2 and 3, so local corners lie at (±1, ±2, ±3).
    // The centre has the same three numbers by coincidence: it is added after the turn, while the
    // half extents are turned with the box.
    auto world = [&](const Vector3& local) { return c + turn * local; };
    ExpectReachesExactly(*this, world({1, 2, 3}), turn * Vector3(1, 1, 1), "corner");
    // The signs of the direction match those of the corner, so the corner stays the nearest point
    // though the direction leaves the diagonal.
    ExpectReachesExactly(*this, world({-1, 2, -3}), turn * Vector3(-1, 1, -2), "corner, off the diagonal");
    ExpectReachesExactly(*this, world({1, 0, 3}), turn * Vector3(1, 0, 1), "edge");
    ExpectReachesExactly(*this, world({0, 2, 0}), turn * Vector3(0, 1, 0), "face");
    EXPECT_EQ(Overlap(c, 0.1f).size(), 1u) << "a sphere inside the box overlaps it";
}

TEST_F(QueryTest, SphereOverlapIsExactAtCapsuleCapsAndSides) {
    // The height of 3 includes both caps: half of it less the radius, 1.5 - 0.5, leaves the core
    // reaching 1 either way. The last argument picks the axis, 1 for y.
    Capsule("capsule", {0, 0, 0}, 0.5f, 3, 1);  // core from y -1 to 1
    ExpectReachesExactly(*this, {0, 1.5f, 0}, {0, 1, 0}, "top of the cap");
    // The cap is a half sphere about the core's end at (0, 1, 0), so a point on its slope is that
    // end plus one radius along the slope's normal.
    ExpectReachesExactly(*this, Vector3(0, 1, 0) + Math::Normalized(Vector3(1, 1, 0)) * 0.5f, {1, 1, 0}, "cap slope");
    ExpectReachesExactly(*this, {0, -1, -0.5f}, {0, 0, -1}, "side at the bottom end of the core");
    // Half the height is 1, so the tip is at x 1: the core ends at 0.75 and the cap adds 0.25.
    Capsule("lying", {0, 10, 0}, 0.25f, 2, 0);  // along x
    ExpectReachesExactly(*this, {1, 10, 0}, {1, 0, 0}, "end of a capsule along x");
}

TEST_F(QueryTest, SphereOverlapFollowsSphereConvexAndMeshSurfaces) {
    Sphere("sphere", {0, 0, 0}, 1);
    ExpectReachesExactly(*this, Math::Normalized(Vector3(1, 2, 3)), {1, 2, 3}, "sphere");

    Mesh("convex", {10, 0, 0}, CollisionMesh::Box({2, 2, 2}), true);
    ExpectReachesExactly(*this, {11, 1, 1}, {1, 1, 1}, "convex corner");
    ExpectReachesExactly(*this, {10, 1, 0}, {0, 1, 0}, "convex face");
    EXPECT_EQ(Overlap({10, 0, 0}, 0.1f), Names{"convex"}) << "a convex mesh is solid";

    // The same box as the convex one, but with the last argument false it counts as bare
    // triangles. A probe of radius 0.1 at the centre is 1 away from the faces, so it finds nothing
    // here, where the convex mesh is found.
    Mesh("surface", {20, 0, 0}, CollisionMesh::Box({2, 2, 2}), false);
    ExpectReachesExactly(*this, {21, 1, 1}, {1, 1, 1}, "mesh corner");
    EXPECT_TRUE(Overlap({20, 0, 0}, 0.1f).empty()) << "a triangle mesh is only its surface";
}

TEST_F(QueryTest, LayerMasksAndTriggerChoiceFilterResults) {
    Sphere("ground", {0, 0, 0}, 1);
    Sphere("police", {0, 0, 1}, 1)->gameObject()->SetLayer(6);
    GameObject* hero = Sphere("hero", {0, 0, 2}, 1)->gameObject();
    hero->SetLayer(7);
    Sphere("pad", {0, 0, 3}, 1)->SetTrigger(true);
    // The spheres have radius 1 and sit at z 0 to 3, so a probe of radius 3 about z 1 reaches all
    // four. From here on, the mask and the trigger choice alone decide what is left out.
    EXPECT_EQ(Overlap({0, 0, 1}, 3), (Names{"ground", "police", "hero", "pad"}));
    EXPECT_EQ(Overlap({0, 0, 1}, 3, Physics::LayerBit(6)), Names{"police"});
    EXPECT_EQ(Overlap({0, 0, 1}, 3, Physics::LayerBit(6) | Physics::LayerBit(7)), (Names{"police", "hero"}));
    EXPECT_EQ(Overlap({0, 0, 1}, 3, Physics::AllLayers, QueryTriggers::Ignore), (Names{"ground", "police", "hero"}));
    // A layer past the last bit gives an empty mask, which matches nothing. Shifting a 32-bit one
    // by 32 would be undefined in C++.
    EXPECT_EQ(Physics::LayerBit(32), 0u);

    // A layer set between queries counts at the next one, for layers of few colliders and of many.
    hero->SetLayer(6);
    EXPECT_TRUE(Overlap({0, 0, 1}, 3, Physics::LayerBit(7)).empty());
    EXPECT_EQ(Overlap({0, 0, 1}, 3, Physics::LayerBit(6)), (Names{"police", "hero"}));
    // Fills layer 6 while layer 7 will hold just the hero, to cover a crowded and a sparse layer.
    // The new spheres start at x 100, far out of the probe's reach, so the expected names stay the
    // same.
    for (int i = 0; i < 40; ++i) Sphere("far", {100.0f + float(i), 0, 0}, 0.5f)->gameObject()->SetLayer(6);
    hero->SetLayer(7);
    EXPECT_EQ(Overlap({0, 0, 1}, 3, Physics::LayerBit(6)), Names{"police"});
    EXPECT_EQ(Overlap({0, 0, 1}, 3, Physics::LayerBit(7)), Names{"hero"});
}

TEST_F(QueryTest, SwitchedOffInactiveAndDestroyedCollidersAreNotFound) {
    GameObject* parent = Place("parent", {0, 0, 0});
    world.CreateGameObject("child", parent->transform())->AddComponent<SphereCollider>();
    SphereCollider* node = Sphere("node", {1, 0, 0}, 0.5f);
    SphereCollider* door = Sphere("door", {-1, 0, 0}, 0.5f);
    EXPECT_EQ(Overlap({0, 0, 0}, 2), (Names{"child", "node", "door"}));

    node->SetEnabled(false);
    // The child's collider is not touched itself: it must drop out because an object above it is
    // inactive.
    parent->SetActive(false);
    EXPECT_EQ(Overlap({0, 0, 0}, 2), Names{"door"});
    // Node comes back before child, and door never left. Were returning colliders put at the end,
    // the list would read door, node, child instead of the order of making.
    node->SetEnabled(true);
    parent->SetActive(true);
    EXPECT_EQ(Overlap({0, 0, 0}, 2), (Names{"child", "node", "door"})) << "back in their old places";

    world.Destroy(door);
    // The world is stepped before looking, so the test says nothing about how a destroyed collider
    // is treated between Destroy and the step.
    world.Step(0.02);
    EXPECT_EQ(Overlap({0, 0, 0}, 2), (Names{"child", "node"}));
    EXPECT_EQ(physics.ColliderCount(), 2u);
}

TEST_F(QueryTest, ResultsComeInTheOrderCollidersFirstEnteredTheWorld) {
    // Placed so that the tree's order differs from the order of making.
    const char* names[] = {"e", "b", "d", "a", "c"};
    // Sorted by x the names would read a, b, c, d, e, which differs from the order of making, so a
    // result in spatial order fails.
    const float xs[] = {4, 1, 3, 0, 2};
    for (int i = 0; i < 5; ++i) Sphere(names[i], {xs[i], 0, 0}, 0.4f);
    const Names expected{"e", "b", "d", "a", "c"};
    EXPECT_EQ(Overlap({2, 0, 0}, 3), expected);
    for (int i = 0; i < 3; ++i) {
        // Repeated steps give any reordering during a step a chance to show, even though nothing
        // moves.
        world.Step(0.02);
        EXPECT_EQ(Overlap({2, 0, 0}, 3), expected);
    }
    // The copy sits exactly where its source does, so position cannot explain its coming last. It
    // is renamed to tell the two apart in the list.
    GameObject* copy = world.Instantiate(*world.Find("a"));
    copy->name = "copy of a";
    EXPECT_EQ(Overlap({2, 0, 0}, 3), (Names{"e", "b", "d", "a", "c", "copy of a"}));
}

TEST_F(QueryTest, QueriesSeeChangesMadeSinceTheLastStepAtOnce) {
    GameObject* holder = Place("holder", {0, 0, 0});
    GameObject* go = world.CreateGameObject("node", holder->transform());
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetRadius(0.5f);
    // The step and the query after it let the world take in the sphere at its old place. The edits
    // that follow are then changes to a known collider, with no further step to pick them up.
    world.Step(0.02);
    EXPECT_EQ(Overlap({5, 0, 0}, 1).size(), 0u);

    holder->transform()->SetPosition({5, 0, 0});  // the parent moves
    EXPECT_EQ(Overlap({5, 0, 0}, 0.1f), Names{"node"});
    // The parent's scale reaches the child's sphere: 0.5 * 4 = 2, so it spans x 3 to 7 and holds
    // the point 6.9. A probe of radius 0 is a plain point test.
    holder->transform()->SetLocalScale(Vector3(4));  // radius 2
    EXPECT_EQ(Overlap({6.9f, 0, 0}, 0.0f), Names{"node"});
    // Now 0.25 * 4 = 1, so the sphere ends at x 6, while the probe about 6.9 reaches down to 6.4
    // and misses.
    sphere->SetRadius(0.25f);  // radius 1
    EXPECT_TRUE(Overlap({6.9f, 0, 0}, 0.5f).empty());
    // The centre offset is scaled as well: 5 + 0.5 * 4 = 7. The sphere spans 6 to 8 and holds 7.9.
    sphere->SetCenter({0.5f, 0, 0});  // centre at x 7, radius 1
    EXPECT_EQ(Overlap({7.9f, 0, 0}, 0.0f), Names{"node"});
    // With the parent's position and scale gone, the offset of 0.5 and the radius of 0.25 count as
    // they are, which gives the bounds 0.25 to 0.75 checked below.
    go->transform()->SetParent(nullptr, false);  // local values now read as world ones
    EXPECT_EQ(Overlap({0.5f, 0, 0}, 0.0f), Names{"node"});
    EXPECT_TRUE(Overlap({7, 0, 0}, 0.5f).empty());

    const Bounds box = sphere->bounds();
    EXPECT_NEAR(box.min.x, 0.25f, 1e-5f);
    EXPECT_NEAR(box.max.x, 0.75f, 1e-5f);
}

// Only the colliders whose transforms moved are read again, so every way a transform can move,
// be read by others in between, or share its object with other colliders must still be seen.
TEST_F(QueryTest, EveryMoveIsSeenWhoeverReadTheTransformsBetween) {
    // Three arrangements: a moves through its parent alone, b moves by its own transform, and pair
    // has two colliders on one transform.
    GameObject* holder = Place("holder", {0, 0, 0});
    GameObject* a = world.CreateGameObject("a", holder->transform());
    a->AddComponent<SphereCollider>()->SetRadius(0.5f);
    SphereCollider* b = Sphere("b", {20, 0, 0}, 0.5f);
    GameObject* pair = Place("pair", {40, 0, 0});
    auto* round = pair->AddComponent<SphereCollider>();
    round->SetRadius(0.5f);
    auto* square = pair->AddComponent<BoxCollider>();
    square->SetSize(Vector3(1));
    // One entry comes back for each collider, not for each object, so the name appears twice.
    EXPECT_EQ(Overlap({40, 0, 0}, 0.1f), (Names{"pair", "pair"}));

    holder->transform()->SetPosition({5, 0, 0});
    holder->transform()->SetPosition({6, 0, 0});  // twice before anyone looks
    EXPECT_EQ(Overlap({6, 0, 0}, 0.1f), Names{"a"});
    EXPECT_TRUE(Overlap({5, 0, 0}, 0.1f).empty());

    (void)a->transform()->position();  // read by someone else before its parent moves
    holder->transform()->SetPosition({7, 0, 0});
    EXPECT_EQ(Overlap({7, 0, 0}, 0.1f), Names{"a"});

    b->transform()->SetPosition({21, 0, 0});
    (void)b->transform()->position();
    // Written, read and written again with no query in between: the read must not make the second
    // write go unnoticed.
    b->transform()->SetPosition({22, 0, 0});
    EXPECT_EQ(Overlap({22, 0, 0}, 0.1f), Names{"b"});

    // Moved while switched off: found where it is when it comes back.
    b->SetEnabled(false);
    b->transform()->SetPosition({23, 0, 0});
    EXPECT_TRUE(Overlap({23, 0, 0}, 0.1f).empty());
    b->SetEnabled(true);
    EXPECT_EQ(Overlap({23, 0, 0}, 0.1f), Names{"b"});
    EXPECT_TRUE(Overlap({22, 0, 0}, 0.1f).empty());

    // Two colliders on one transform: one off, then gone, the other follows every move.
    round->SetEnabled(false);
    // The move happens while round is off. Square must follow at once, and round must turn up at
    // 41 when it is switched on again, not at 40 where it was last found.
    pair->transform()->SetPosition({41, 0, 0});
    EXPECT_EQ(Overlap({41, 0, 0}, 0.1f), Names{"pair"});
    round->SetEnabled(true);
    EXPECT_EQ(Overlap({41, 0, 0}, 0.1f), (Names{"pair", "pair"}));
    world.Destroy(a);  // the last record takes its place
    world.Destroy(round);
    world.Step(0.02);
    pair->transform()->SetPosition({42, 0, 0});
    // Both colliders of the pair report the same name, so pointers are compared to prove that
    // square is the one left.
    std::vector<Collider*> found;
    physics.OverlapSphere({42, 0, 0}, 0.1f, found);
    EXPECT_EQ(found, std::vector<Collider*>{square});
    // Moves b once more after the removals, since a collider whose record changed place must still
    // be tied to its own transform. Four colliders less two leaves the count of 2.
    b->transform()->SetPosition({24, 0, 0});
    EXPECT_EQ(Overlap({24, 0, 0}, 0.1f), Names{"b"});
    EXPECT_EQ(physics.ColliderCount(), 2u);
}

// A body takes the colliders below it when it comes and leaves them to the next body up when it goes.
TEST_F(QueryTest, BodiesComingAndGoingCarryTheCollidersBelowThem) {
    GameObject* outer = Place("outer", {0, 0, 0});
    GameObject* inner = world.CreateGameObject("inner", outer->transform());
    GameObject* part = world.CreateGameObject("part", inner->transform());
    Collider* collider = part->AddComponent<SphereCollider>();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    auto* outerBody = outer->AddComponent<Rigidbody>();
    EXPECT_EQ(collider->attachedRigidbody(), outerBody);
    auto* innerBody = inner->AddComponent<Rigidbody>();
    EXPECT_EQ(collider->attachedRigidbody(), innerBody) << "the nearest body up";
    innerBody->SetEnabled(false);
    EXPECT_EQ(collider->attachedRigidbody(), outerBody);
    innerBody->SetEnabled(true);
    // The outer body goes while the inner one is on. The collider must stay with the inner body,
    // since it did not belong to the one that left.
    outerBody->SetEnabled(false);
    EXPECT_EQ(collider->attachedRigidbody(), innerBody);
    innerBody->SetEnabled(false);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    collider->SetEnabled(false);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr) << "switched off, it moves with nothing";
    // The body comes back while the collider is off, so the collider has to find its body when it
    // is switched on. The outer body is still off, which leaves the inner one as the answer.
    innerBody->SetEnabled(true);
    collider->SetEnabled(true);
    EXPECT_EQ(collider->attachedRigidbody(), innerBody);
}

TEST_F(QueryTest, RaycastReturnsTheFirstHitWithinItsLength) {
    // The boxes are made out of order along the ray, so returning the first one made would give
    // the wrong hit.
    Box("far", {0, 0, 15}, Vector3(1));
    Box("near", {0, 0, 5}, Vector3(1));
    Box("middle", {0, 0, 10}, Vector3(1))->gameObject()->SetLayer(3);
    RaycastHit hit;
    // The direction has length 2, yet distances are in world units: the near face is at 5 - 0.5 =
    // 4.5, not at 2.25 multiples of the direction.
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "near");
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    EXPECT_EQ(hit.point, Vector3(0, 0, 4.5f));

    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.49f)) << "the box lies beyond the length";
    // The same hit still held the near box from the cast above, so a miss has to clear the
    // collider.
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.5f)) << "a hit at the very end counts";

    ASSERT_TRUE(physics.Raycast({0, 0, 5}, {0, 0, 1}, hit)) << "from inside the near box";
    EXPECT_EQ(hit.collider->gameObject()->name, "middle");
    // The mask drops layer 3, so the ray passes through the middle box to the far one. Near is
    // left out again because the ray starts inside it.
    ASSERT_TRUE(physics.Raycast({0, 0, 5}, {0, 0, 1}, hit, 100, ~Physics::LayerBit(3)));
    EXPECT_EQ(hit.collider->gameObject()->name, "far");
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, -1}, hit));
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0}, hit)) << "no direction, no hit";
}

TEST_F(QueryTest, RaycastMeetsEachShapeAtItsSurface) {
    struct Case {
        const char* name;
        Vector3 origin, direction;
        float distance;
        Vector3 normal;
    };
    Sphere("sphere", {0, 0, 0}, 1);
    Capsule("capsule", {10, 0, 0}, 0.5f, 3, 1);
    Box("tilted", {20, 0, 0}, Vector3(2), Math::Euler(0, 45, 0));
    Mesh("convex", {30, 0, 0}, CollisionMesh::Box({2, 2, 2}), true);
    Mesh("surface", {40, 0, 0}, CollisionMesh::Box({2, 2, 2}), false);
    // Turned by 45 degrees, a box of half size 1 points an edge at the ray, at z -√2. At 0.5 to
    // the side the face has fallen back by 0.5, so the ray meets it at z -(√2 - 0.5), about 4.086
    // along.
    const float s2 = std::sqrt(2.0f);
    // The off-centre rows use 3-4-5 triangles. At x 0.6 the unit sphere's surface is at z -0.8,
    // giving 5 - 0.8 = 4.2. The ray 0.3 off the capsule's axis meets the cap 0.4 above the core's
    // end at y 1, giving 5 - 1.4 = 3.6 and the normal (0.3, 0.4, 0) / 0.5.
    const Case cases[] = {
        {"sphere", {0, 0, -5}, {0, 0, 1}, 4, {0, 0, -1}},
        {"sphere", {0.6f, 0, -5}, {0, 0, 1}, 5 - 0.8f, {0.6f, 0, -0.8f}},
        {"capsule", {10, 5, 0}, {0, -1, 0}, 3.5f, {0, 1, 0}},
        {"capsule", {5, 0.5f, 0}, {1, 0, 0}, 4.5f, {-1, 0, 0}},
        {"capsule", {10.3f, 5, 0}, {0, -1, 0}, 5 - 1 - 0.4f, {0.6f, 0.8f, 0}},
        {"tilted", {20.5f, 0, -5}, {0, 0, 1}, 5 - (s2 - 0.5f), Math::Euler(0, 45, 0) * Vector3(1, 0, 0)},
        {"convex", {30, 0, 5}, {0, 0, -1}, 4, {0, 0, 1}},
        {"surface", {40, 5, 0}, {0, -1, 0}, 4, {0, 1, 0}},
        {"surface", {40, 0, 0}, {0, -1, 0}, 1, {0, 1, 0}},  // from inside: the far side, facing the ray
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(physics.Raycast(c.origin, c.direction, hit)) << c.name;
        EXPECT_EQ(hit.collider->gameObject()->name, c.name);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0, 1e-4f) << c.name;
        EXPECT_NEAR(glm::distance(hit.point, c.origin + Math::Normalized(c.direction) * c.distance), 0, 1e-4f);
    }
}

// A character's capsule stands on its object's origin, so a ray from the object's position starts
// on the capsule's lowest point; such a ray must see past its own collider.
TEST_F(QueryTest, ACastNeverReportsTheColliderItStartsOnOrIn) {
    Sphere("sphere", {0, 0, 0}, 1);
    // These coordinates have no exact float form, so rounding can put the start a hair inside or
    // outside the capsule. Either way it must count as starting on it.
    const Vector3 stand{10.3f, 0.1f, -7.7f};
    CapsuleCollider* capsule = Capsule("capsule", stand, 0.5f, 2);
    // Half of the height 2 is 1, so raising the centre by 1 puts the lowest point on the object's
    // origin, which is `stand`.
    capsule->SetCenter({0, 1, 0});
    Box("box", {20, 0, 0}, Vector3(2), Math::Euler(0, 30, 0));
    Mesh("convex", {30, 0, 0}, CollisionMesh::Box({2, 2, 2}), true);
    Mesh("surface", {40, 0, 0}, CollisionMesh::Box({2, 2, 2}), false);
    // Local x 1 is the box's half size, so this point lies on the turned +x face, away from its
    // edges.
    const Vector3 boxFace = Vector3(20, 0.3f, 0) + Math::Euler(0, 30, 0) * Vector3(1, 0, 0.2f);
    const Vector3 boxInward = Math::Euler(0, 30, 0) * Vector3(-1, 0, 0);
    // The rows hold the tolerance from both sides: a start on a face reports nothing, but one
    // 0.001 off it must report the box at 0.001. The triangle mesh has no inside, so a ray from
    // its face at x 41 still meets the opposite one at x 39, 2 away.
    struct Case {
        const char* what;
        Vector3 origin, direction;
        float radius;        // 0: a ray
        const char* hit;     // none: nothing at all
        float distance;
    } cases[] = {
        {"on a sphere's top, level", {0, 1, 0}, {1, 0, 0}, 0, nullptr, 0},
        {"on a sphere's top, inwards", {0, 1, 0}, {0, -1, 0}, 0, nullptr, 0},
        {"on a capsule's lowest point, level", stand, {1, 0, 0}, 0, nullptr, 0},
        {"on a capsule's lowest point, along z", stand, {0, 0, 1}, 0, nullptr, 0},
        {"inside a capsule", stand + Vector3(0, 1, 0), {1, 0, 0}, 0, nullptr, 0},
        {"on a turned box's face, inwards", boxFace, boxInward, 0, nullptr, 0},
        {"on a turned box's face, along it", boxFace, {0, 0, 1}, 0, nullptr, 0},
        {"a millimetre off a box's face", boxFace - boxInward * 1e-3f, boxInward, 0, "box", 1e-3f},
        {"on a hull's face, inwards", {31, 0.2f, 0.1f}, {-1, 0, 0}, 0, nullptr, 0},
        {"on a mesh's face: its far side", {41, 0.2f, 0.1f}, {-1, 0, 0}, 0, "surface", 2},
        {"a sphere touching a box", boxFace - boxInward * 0.25f, boxInward, 0.25f, nullptr, 0},
        {"a sphere touching a sphere", {0, 1.25f, 0}, {0, -1, 0}, 0.25f, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // The directions have unit length, so the sweep's end point 5 along matches the ray's
        // length limit of 5.
        const bool found = c.radius > 0 ? physics.Sweep(c.origin, c.origin + c.direction * 5.0f, c.radius, hit)
                                        : physics.Raycast(c.origin, c.direction, hit, 5);
        if (!c.hit) {
            // The message is put together just when the check fails, so the collider is not read
            // on the expected miss, where it may be null.
            EXPECT_FALSE(found) << c.what << ": hit " << hit.collider->gameObject()->name << " at " << hit.distance;
            continue;
        }
        ASSERT_TRUE(found) << c.what;
        EXPECT_EQ(hit.collider->gameObject()->name, c.hit) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
    }
}

TEST_F(QueryTest, SweepFindsTheFirstTouchOfAMovingSphere) {
    Box("front", {0, 0, 5}, Vector3(1));
    Box("grazed corner", {0.8f, 0.8f, 12}, Vector3(1));   // its corner (0.3, 0.3) passes 0.424 from the path
    Box("missed corner", {0.9f, 0.9f, 20}, Vector3(1));   // 0.566 from the path
    Box("last", {0, 0, 30}, Vector3(1));
    RaycastHit hit;
    // The distance is how far the sphere's centre travels: the face is at 4.5, less the radius
    // 0.5, gives 4. The hit point lies on the box, not at the centre.
    ASSERT_TRUE(physics.Sweep({0, 0, 0}, {0, 0, 40}, 0.5f, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "front");
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(hit.point, Vector3(0, 0, 4.5f)), 0, 1e-4f);

    // At z 6 the sphere already touches the front box's back face at 5.5, and that box must not be
    // reported.
    ASSERT_TRUE(physics.Sweep({0, 0, 6}, {0, 0, 40}, 0.5f, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "grazed corner");
    // The corner is √0.18 from the path, so the centre is √(0.25 - 0.18), about 0.265, short of z
    // 11.5 at first touch. From the start at 6 that is about 5.235.
    EXPECT_NEAR(hit.distance, 11.5f - std::sqrt(0.25f - 0.18f) - 6, 1e-4f);
    EXPECT_NEAR(glm::distance(hit.point, Vector3(0.3f, 0.3f, 11.5f)), 0, 1e-4f);

    ASSERT_TRUE(physics.Sweep({0, 0, 13}, {0, 0, 40}, 0.5f, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "last");

    EXPECT_FALSE(physics.Sweep({0, 0, 0}, {0, 0, 3.9f}, 0.5f, hit)) << "stops short of the box";
    ASSERT_TRUE(physics.Sweep({0, 0, 5}, {0, 0, 40}, 0.5f, hit)) << "starting inside a box passes through it";
    EXPECT_EQ(hit.collider->gameObject()->name, "grazed corner");
    ASSERT_TRUE(physics.Sweep({0.3f, 0.3f, 0}, {0.3f, 0.3f, 40}, 0, hit)) << "a point sweep is a segment";
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
}

TEST_F(QueryTest, SweepIsExactAgainstSpheresCapsulesAndMeshes) {
    Sphere("sphere", {0, 0, 10}, 1);
    Capsule("capsule", {0, 0, 20}, 0.5f, 3, 0);  // along x
    Mesh("convex", {0, 0, 30}, CollisionMesh::Box({2, 2, 2}), true);
    Mesh("surface", {0, 0, 40}, CollisionMesh::Box({2, 2, 2}), false);
    // A sweep acts like a ray against the shape grown by 0.25. For the sphere at offset 1.2 that
    // is √(1.25² - 1.2²) = 0.35, so 9.65. The capsule's core ends at x 1, so the offset (1.2, 0.5)
    // is √(0.2² + 0.5²) = √0.29 from it. The convex edge is 0.2 away, so √(0.25² - 0.2²) = 0.15
    // and the distance is 3.85.
    struct Case {
        float startZ;
        Vector3 offset;
        const char* name;
        float distance;
    } cases[] = {
        {0, {0, 0, 0}, "sphere", 10 - 1.25f},
        {0, {0, 1.2f, 0}, "sphere", 10 - std::sqrt(1.25f * 1.25f - 1.2f * 1.2f)},
        {15, {1.2f, 0.5f, 0}, "capsule", 5 - std::sqrt(0.75f * 0.75f - 0.29f)},
        {25, {1.2f, 0, 0}, "convex", 5 - 1 - std::sqrt(0.25f * 0.25f - 0.2f * 0.2f)},
        {35, {0, 0, 0}, "surface", 5 - 1 - 0.25f},
        {40, {0, 0, 0}, "surface", 1 - 0.25f},  // from inside, on to the far face
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const Vector3 from = c.offset + Vector3(0, 0, c.startZ);
        // Twelve units are enough to reach the row's own shape but not the next one along z, so a
        // missed shape fails instead of passing on to its neighbour.
        ASSERT_TRUE(physics.Sweep(from, from + Vector3(0, 0, 12), 0.25f, hit)) << c.name;
        EXPECT_EQ(hit.collider->gameObject()->name, c.name);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name << " from z " << c.startZ;
    }
}

// A watcher skips a query while the stamp of the layers it asks about stands: every change that
// can alter such a query's answer moves the stamp, and what happens on other layers does not.
TEST_F(QueryTest, TheLayerStampMovesWithEveryChangeOfItsLayersOnly) {
    constexpr uint32_t seven = 1u << 7;
    SphereCollider* hero = Sphere("hero", {0, 0, 0}, 0.5f);
    hero->gameObject()->SetLayer(7);
    SphereCollider* other = Sphere("other", {5, 0, 0}, 0.5f);
    // The rows share hero and other and run in order, each starting from what the rows before left
    // behind: switching on needs the switching off, and leaving the layer needs the joining. The
    // destruction has to stay last.
    const struct {
        const char* change;
        std::function<void()> make;
        bool moves;
    } cases[] = {
        {"nothing", [] {}, false},
        {"a collider of another layer moves", [&] { other->transform()->SetPosition({6, 0, 0}); }, false},
        {"a collider of another layer grows", [&] { other->SetRadius(2); }, false},
        {"the placement set again unchanged", [&] { hero->transform()->SetPosition({0, 0, 0}); }, false},
        {"the collider moves", [&] { hero->transform()->SetPosition({1, 0, 0}); }, true},
        {"its parent's parent moves", [&] {
             GameObject* holder = Place("holder", {0, 0, 0});
             hero->transform()->SetParent(holder->transform());
             // Asks for the stamp once hero hangs under holder, so that holder's move comes after
             // a reading made with the new parent in place.
             physics.LayerStamp(seven);
             holder->transform()->SetPosition({0, 2, 0});
         }, true},
        {"it grows", [&] { hero->SetRadius(1); }, true},
        {"it becomes a trigger", [&] { hero->SetTrigger(true); }, true},
        {"it is switched off", [&] { hero->SetEnabled(false); }, true},
        {"it is switched on", [&] { hero->SetEnabled(true); }, true},
        {"another collider joins the layer", [&] { other->gameObject()->SetLayer(7); }, true},
        {"that one leaves it", [&] { other->gameObject()->SetLayer(0); }, true},
        {"a collider of the layer is destroyed", [&] {
             world.Destroy(hero->gameObject());
             world.Step(0.02);
         }, true},
    };
    for (const auto& c : cases) {
        // Taken afresh for each row, so an earlier change is not counted again. The stamps are
        // compared for inequality alone, which leaves open by how much a change moves them.
        const uint64_t before = physics.LayerStamp(seven);
        c.make();
        EXPECT_EQ(physics.LayerStamp(seven) != before, c.moves) << c.change;
    }
}
