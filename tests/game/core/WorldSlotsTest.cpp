// Each world has its own slot for every manager: two worlds alive at once each name their own,
// and ending one's leaves the other's in place.

#include "game/ads/AdMiddleware.h"
#include "game/ads/AdsManager.h"
#include "game/core/Localization.h"
#include "game/core/ObjectPool.h"
#include "game/core/Save.h"
#include "game/hud/UIManager.h"
#include "game/meta/SignIn.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Slot is a callable that takes a world and returns the T its slot holds, or null. T must be a
// component with a typeName, which labels failures.
template <class T, class Slot>
void ExpectASlotPerWorld(Slot slot) {
    SCOPED_TRACE(T::typeName);
    // On the heap, so that this world can be ended while b is still alive.
    auto a = std::make_unique<World>(WorldOptions{.echoLog = false});
    World b{{.echoLog = false}};
    T* inA = a->CreateGameObject("A")->template AddComponent<T>();
    T* inB = b.CreateGameObject("B")->template AddComponent<T>();
    EXPECT_EQ(slot(*a), inA);
    EXPECT_EQ(slot(b), inB) << "the second world's is not taken for a duplicate";
    a->Destroy(inA->gameObject());
    a->Step(1.0 / 60.0);
    EXPECT_EQ(slot(*a), nullptr);
    EXPECT_EQ(slot(b), inB);
    // The slot in a is already empty here, so this checks the end of the world itself, apart from
    // the end of its manager.
    a.reset();
    EXPECT_EQ(slot(b), inB) << "ending a world leaves the other's";
}

}  // namespace

TEST(WorldSlots, EveryManagerSlotBelongsToItsWorld) {
    // The accessors differ in name from class to class, so each is wrapped in a lambda of one
    // shape.
    ExpectASlotPerWorld<Save>([](const World& w) { return Save::Instance(w); });
    ExpectASlotPerWorld<UIManager>([](const World& w) { return UIManager::Instance(w); });
    ExpectASlotPerWorld<Localization>([](const World& w) { return Localization::Instance(w); });
    ExpectASlotPerWorld<SignIn>([](const World& w) { return SignIn::Instance(w); });
    ExpectASlotPerWorld<AdMiddleware>([](const World& w) { return AdMiddleware::_adMiddleware(w); });
    ExpectASlotPerWorld<AdsManager>([](const World& w) { return AdsManager::instance(w); });
}

TEST(WorldSlots, EachWorldHasItsOwnPool) {
    World a{{.echoLog = false}}, b{{.echoLog = false}};
    GameObject* model = a.CreateGameObject("model");
    model->SetActive(false);
    ObjectPool::Instance(a).Spawn("Value", model, Vector3(0), nullptr);
    EXPECT_EQ(&ObjectPool::Instance(a), &ObjectPool::Instance(a)) << "made once";
    // Proves that the key exists in the first pool; without it, the null from the second world
    // would say nothing about separation.
    ASSERT_NE(ObjectPool::Instance(a).List("Value"), nullptr);
    EXPECT_EQ(ObjectPool::Instance(b).List("Value"), nullptr) << "another world's keys are not seen";
    ObjectPool::ResetInstance(a);
    // The pool is fetched again after the reset, not kept in a reference across it.
    EXPECT_EQ(ObjectPool::Instance(a).List("Value"), nullptr) << "forgotten";
}
