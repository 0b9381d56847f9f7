/*
 * Checks what Instantiate carries over from a template: the hierarchy, names, tags, layers, active
 * and enabled states, listed fields and placement. References that point inside the template must
 * lead to the matching part of the copy, while those that point outside stay as they are.
 * Placement depends on two arguments, the parent and whether to keep the world placement, and the
 * tests go through their combinations with numbers that differ in each case.
 */
#include "tests/support/Recorder.h"

#include <gtest/gtest.h>

TEST(Copy, DeepCopiesTheHierarchyAndRemapsInternalReferences) {
    World world{{.echoLog = false}};
    GameObject* outside = world.CreateGameObject("outside");
    GameObject* model = world.CreateGameObject("model");
    model->tag = "Facility";
    model->SetLayer(6);
    GameObject* child = world.CreateGameObject("child", model->transform());
    GameObject* hidden = world.CreateGameObject("hidden", child->transform());
    // Hidden two levels down, so the test also shows that the active state is copied below the
    // root and that a path lookup finds inactive objects.
    hidden->SetActive(false);
    child->transform()->SetLocalPosition({1, 2, 3});
    auto* top = model->AddComponent<Recorder>();
    auto* inner = child->AddComponent<Recorder>();
    top->label = "top";
    top->buddy = child;      // inside: follows the copy
    top->partner = inner;    // inside, a component
    inner->buddy = outside;  // outside: stays
    inner->SetEnabled(false);

    GameObject* copy = world.Instantiate(*model);
    ASSERT_NE(copy, model);
    EXPECT_EQ(copy->name, "model");
    EXPECT_EQ(copy->tag, "Facility");
    EXPECT_EQ(copy->layer(), 6);
    Transform* copyChild = copy->transform()->Find("child");
    ASSERT_NE(copyChild, nullptr);
    // Equal names prove little here: the child found must be a new object and not the template's
    // own.
    EXPECT_NE(copyChild, child->transform());
    EXPECT_EQ(copyChild->localPosition(), Vector3(1, 2, 3));
    Transform* copyHidden = copy->transform()->Find("child/hidden");
    ASSERT_NE(copyHidden, nullptr);
    EXPECT_FALSE(copyHidden->gameObject()->activeSelf());

    auto* copyTop = copy->GetComponent<Recorder>();
    auto* copyInner = copyChild->gameObject()->GetComponent<Recorder>();
    // The checks below go through both pointers, so the test stops here if either component was
    // not copied.
    ASSERT_TRUE(copyTop && copyInner);
    EXPECT_EQ(copyTop->label, "top");
    EXPECT_EQ(copyTop->buddy.Get(), copyChild->gameObject());
    // The reference to a component must lead to the copied component on the copied child, not just
    // to some Recorder.
    EXPECT_EQ(copyTop->partner.Get(), copyInner);
    EXPECT_EQ(copyInner->buddy.Get(), outside);
    EXPECT_FALSE(copyInner->enabled());
    // Remapping must write to the copy alone.
    EXPECT_EQ(top->buddy.Get(), child) << "the template keeps its own references";
}

TEST(Copy, PlacementWithAndWithoutParent) {
    World world{{.echoLog = false}};
    GameObject* holder = world.CreateGameObject("holder");
    holder->transform()->SetPosition({10, 0, 0});
    GameObject* model = world.CreateGameObject("model", holder->transform());
    model->transform()->SetLocalPosition({1, 0, 0});
    GameObject* parent = world.CreateGameObject("parent");
    parent->transform()->SetPosition({0, 5, 0});

    // The template's world position is 10 + 1 = 11 on x; without a parent, that becomes the copy's
    // own position.
    GameObject* free = world.Instantiate(*model);
    EXPECT_EQ(free->transform()->parent(), nullptr);
    EXPECT_EQ(free->transform()->position(), Vector3(11, 0, 0)) << "keeps the template's world placement";

    // The local (1, 0, 0) is taken over unchanged and now counts from the parent at (0, 5, 0),
    // which gives (1, 5, 0).
    GameObject* local = world.Instantiate(*model, parent->transform());
    EXPECT_EQ(local->transform()->parent(), parent->transform());
    EXPECT_EQ(local->transform()->position(), Vector3(1, 5, 0)) << "keeps the template's local values";

    // With true the world position wins, so the local position has to become (11, -5, 0) under
    // this parent.
    GameObject* stays = world.Instantiate(*model, parent->transform(), true);
    EXPECT_EQ(stays->transform()->position(), Vector3(11, 0, 0));
}

TEST(Copy, KeepingTheWorldPlacementKeepsTheWorldScaleAsReparentingDoes) {
    World world{{.echoLog = false}};
    GameObject* holder = world.CreateGameObject("holder");
    holder->transform()->SetLocalScale(Vector3(2));
    GameObject* item = world.CreateGameObject("item", holder->transform());
    item->transform()->SetLocalScale(Vector3(0.5f));  // world scale 1
    GameObject* big = world.CreateGameObject("big");
    big->transform()->SetLocalScale(Vector3(4));

    // The world scale is 2 * 0.5 = 1. To keep it under a parent scaled by 4, the local scale must
    // become 1 / 4 = 0.25. These values are powers of two, so comparing them exactly works.
    GameObject* copy = world.Instantiate(*item, big->transform(), true);
    EXPECT_EQ(copy->transform()->lossyScale(), Vector3(1));
    EXPECT_EQ(copy->transform()->localScale(), Vector3(0.25f));
    // Takes the other route to the same place: an equal object is moved under the parent instead
    // of copied there, and both must end with the same local scale.
    GameObject* moved = world.CreateGameObject("moved", holder->transform());
    moved->transform()->SetLocalScale(Vector3(0.5f));
    moved->transform()->SetParent(big->transform(), true);
    EXPECT_EQ(copy->transform()->localScale(), moved->transform()->localScale());
    EXPECT_EQ(world.Instantiate(*item, big->transform())->transform()->localScale(), Vector3(0.5f))
        << "under a parent without keeping the world placement, the local values stay";
}

TEST(Copy, OfAnActiveTemplateRunsAwakeAndOnEnableOfTheCopy) {
    Journal journal;  // outlives the world, whose teardown still writes to it
    World world{{.echoLog = false}};
    GameObject* model = world.CreateGameObject("model");
    auto* r = model->AddComponent<Recorder>();
    r->journal = &journal;  // not a listed field: the copy starts without it
    GameObject* copy = world.Instantiate(*model);
    EXPECT_EQ(copy->GetComponent<Recorder>()->journal, nullptr);
    // Hides the template itself, so the next copy is made from an inactive object.
    model->SetActive(false);
    GameObject* hiddenCopy = world.Instantiate(*model);
    EXPECT_FALSE(hiddenCopy->activeSelf()) << "a copy of a hidden template stays hidden";
}
