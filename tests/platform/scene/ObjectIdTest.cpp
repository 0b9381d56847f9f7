// An object's id carries its world: it resolves in that world's table only, and a world that
// takes an ended world's number never finds the ended world's objects under their old ids.

#include "tests/support/Recorder.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ObjectId, EachWorldResolvesItsOwnIdsOnly) {
    World a{{.echoLog = false}}, b{{.echoLog = false}};
    ASSERT_NE(a.Number(), b.Number());
    GameObject* inA = a.CreateGameObject("a");
    GameObject* inB = b.CreateGameObject("b");
    Recorder* made = inB->AddComponent<Recorder>();
    EXPECT_EQ(inA->Id().world(), a.Number());
    EXPECT_EQ(inB->transform()->Id().world(), b.Number()) << "components take their object's world";
    EXPECT_EQ(made->Id().world(), b.Number());
    EXPECT_EQ(Object::Resolve(inA->Id()), inA);
    EXPECT_EQ(Object::Resolve(inB->Id()), inB);
    // The same slot and generation under another world's number is that world's, never a's.
    for (const uint32_t other : {b.Number(), 0u}) {
        ObjectId moved = inA->Id();
        moved.stamp = inA->Id().generation() | other << 24;
        EXPECT_NE(Object::Resolve(moved), inA) << other;
    }
    ObjectId bSlot = inB->Id();
    bSlot.stamp = inB->Id().generation() | a.Number() << 24;
    EXPECT_NE(Object::Resolve(bSlot), inB);
}

TEST(ObjectId, AnEndedWorldsIdsNeverResolveInTheWorldTakingItsNumber) {
    auto first = std::make_unique<World>(WorldOptions{.echoLog = false});
    const uint32_t number = first->Number();
    const Ref<GameObject> old = first->CreateGameObject("old");
    first.reset();
    EXPECT_FALSE(old);
    World next{{.echoLog = false}};
    ASSERT_EQ(next.Number(), number) << "the number is free again";
    GameObject* fresh = next.CreateGameObject("fresh");
    EXPECT_EQ(fresh->Id().index, old.Id().index) << "the same slot, taken again";
    EXPECT_FALSE(old) << "under a later generation";
    EXPECT_EQ(Object::Resolve(fresh->Id()), fresh);
}

TEST(ObjectId, AComponentMadeOutsideAWorldTakesAnIdOfTheWorldItJoins) {
    World world{{.echoLog = false}};
    auto loose = std::make_unique<Recorder>();
    EXPECT_EQ(loose->Id().world(), 0u);
    const ObjectId outside = loose->Id();
    GameObject* go = world.CreateGameObject("go");
    Component* joined = go->AddComponent(std::move(loose));
    EXPECT_EQ(joined->Id().world(), world.Number());
    EXPECT_EQ(Object::Resolve(joined->Id()), joined);
    EXPECT_EQ(Object::Resolve(outside), nullptr) << "its id from outside names nothing";
}
