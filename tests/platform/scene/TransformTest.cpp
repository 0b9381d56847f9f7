/*
 * Exercises Transform through small hierarchies built in a fresh world: world and local placement,
 * reparenting, lookup by path, sibling order, rotation and inherited activity. Most placement
 * checks set one side, such as a world position, and read back the other or the same value after
 * something above it has moved, so that a stale cached matrix would show as a wrong number.
 */
#include "platform/scene/All.h"

#include <gtest/gtest.h>

namespace {

// Compares each axis by itself, so a failure names the component that is off. The default
// tolerance leaves room for float rounding through a few matrix products.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct TransformTest : ::testing::Test {
    // GoogleTest builds the fixture anew for each test, so names and log lines from one test are
    // not seen by another.
    World world{{.echoLog = false}};
};

}  // namespace

TEST_F(TransformTest, WorldPlacementFollowsTheParentChain) {
    Transform* parent = world.CreateGameObject("p")->transform();
    Transform* child = world.CreateGameObject("c", parent)->transform();
    parent->SetPosition({1, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale(Vector3(2));
    child->SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by the
    // parent's (1, 0, 0).
    ExpectNear(child->position(), {3, 0, 0});  // +z turned 90 degrees about y points to +x
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(child->lossyScale(), Vector3(2));
    parent->SetPosition({0, 0, 0});
    ExpectNear(child->position(), {2, 0, 0});  // the cached child follows its moved parent
    ExpectNear(parent->InverseTransformPoint(child->position()), {0, 0, 1});
}

// Children placed in world space under one parent share the parent's inverse; a move of any
// ancestor must be seen by the next placement, a move of a sibling must not disturb it.
TEST_F(TransformTest, WorldPlacementsUnderAParentFollowEveryMoveAboveIt) {
    Transform* top = world.CreateGameObject("top")->transform();
    Transform* parent = world.CreateGameObject("p", top)->transform();
    Transform* a = world.CreateGameObject("a", parent)->transform();
    Transform* b = world.CreateGameObject("b", parent)->transform();
    parent->SetLocalPosition({1, 2, 3});
    parent->SetLocalScale(Vector3(2));
    // With top still unmoved, the local position has to become ((5-1)/2, (5-2)/2, (5-3)/2) = (2,
    // 1.5, 1).
    a->SetPosition({5, 5, 5});
    b->SetPosition({-1, 0, 4});   // a sibling's placement in between leaves the parent alone
    ExpectNear(a->position(), {5, 5, 5});
    ExpectNear(b->position(), {-1, 0, 4});
    top->SetLocalEulerAngles({0, 90, 0});   // the grandparent turns: the parent's inverse is stale
    a->SetPosition({5, 5, 5});
    ExpectNear(a->position(), {5, 5, 5});
    ExpectNear(a->localPosition(), parent->InverseTransformPoint({5, 5, 5}));
    parent->SetLocalScale(Vector3(0.5f));   // the parent itself changes
    b->SetPosition({-1, 0, 4});
    ExpectNear(b->position(), {-1, 0, 4});
    a->SetParent(b, true);                 // a new parent's inverse, not the old one's
    a->SetPosition({7, 0, 0});
    ExpectNear(a->position(), {7, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsOrDropsTheWorldPlacement) {
    Transform* a = world.CreateGameObject("a")->transform();
    Transform* b = world.CreateGameObject("b")->transform();
    Transform* item = world.CreateGameObject("item")->transform();
    b->SetPosition({5, 0, 0});
    b->SetLocalEulerAngles({0, 0, 90});
    item->SetPosition({1, 1, 1});
    item->SetParent(b, true);
    ExpectNear(item->position(), {1, 1, 1});
    // Under b the item's local position was (1, 4, 1). Not keeping the world placement leaves that
    // value as it is, and since a was never moved, world and local positions now agree.
    item->SetParent(a, false);
    ExpectNear(item->position(), item->localPosition());
    // An object cannot be its own parent: the call changes nothing and the item stays under a.
    item->SetParent(item, true);
    EXPECT_EQ(item->parent(), a);
    // The item is already a child of a, so this would close a loop. As a was a root before, its
    // parent must still be null.
    a->SetParent(item);
    EXPECT_EQ(a->parent(), nullptr) << "a cycle is refused";
    EXPECT_TRUE(world.log.Contains("own descendant"));
}

TEST_F(TransformTest, FindByPathAndSiblingOrder) {
    Transform* message = world.CreateGameObject("Message")->transform();
    Transform* content = world.CreateGameObject("Content", message)->transform();
    Transform* money = world.CreateGameObject("Money", content)->transform();
    Transform* energy = world.CreateGameObject("Energy", content)->transform();
    money->gameObject()->SetActive(false);
    EXPECT_EQ(message->Find("Content/Money"), money) << "inactive children are found by path";
    EXPECT_EQ(message->Find("Content/Gear"), nullptr);
    EXPECT_EQ(world.Find("Message/Content/Energy"), energy->gameObject());
    EXPECT_EQ(world.Find("Message/Content/Money"), nullptr) << "the world finds active objects only";
    energy->SetAsFirstSibling();
    EXPECT_EQ(content->GetChild(0), energy);
    // Moving Energy to the front pushes Money from index 0 to 1, although Money is inactive:
    // inactive children keep their place in the order.
    EXPECT_EQ(money->GetSiblingIndex(), 1);
    energy->SetAsLastSibling();
    EXPECT_EQ(content->GetChild(1), energy);
    // An index past the two children gives null.
    EXPECT_EQ(content->GetChild(7), nullptr);
}

TEST_F(TransformTest, LookAtRotateAndEuler) {
    Transform* t = world.CreateGameObject("t")->transform();
    t->LookAt(Vector3(0, 0, -5));
    ExpectNear(t->forward(), {0, 0, -1});
    t->SetRotation(Math::Identity());
    // Five quarter turns make 450 degrees, which must read back as 90; the wider tolerance allows
    // for the error that builds up over the turns.
    for (int i = 0; i < 5; ++i) t->Rotate({0, 90, 0}, Space::World);
    ExpectNear(t->eulerAngles(), {0, 90, 0}, 1e-3f);
    t->SetLocalEulerAngles({0, -35.636f, 224.46f});
    const Vector3 e = t->localEulerAngles();
    // One rotation can be written as several Euler triples, so the angles read back need not be
    // those set. Both forms are applied to a vector instead, one with three different components
    // so that no axis goes unchecked.
    ExpectNear(Math::Euler(e) * Vector3(1, 2, 3), t->localRotation() * Vector3(1, 2, 3), 1e-3f);
}

TEST_F(TransformTest, ActiveInHierarchyFollowsReparenting) {
    GameObject* hidden = world.CreateGameObject("hidden");
    hidden->SetActive(false);
    GameObject* item = world.CreateGameObject("item");
    item->transform()->SetParent(hidden->transform());
    // The item itself was never deactivated; it is hidden through its new parent alone, which is
    // why leaving that parent is enough to show it again.
    EXPECT_FALSE(item->activeInHierarchy());
    item->transform()->SetParent(nullptr);
    EXPECT_TRUE(item->activeInHierarchy());
}
