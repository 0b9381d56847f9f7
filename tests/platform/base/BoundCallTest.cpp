/*
 * Checks a small value that holds a method with its owner, or a free function, and calls it later.
 * The owner is kept by id, so a call made after its destruction finds nobody and does nothing,
 * even when a new object has taken the same slot. The compile-time checks hold the size and the
 * byte-wise copying that the holders of such calls depend on.
 */
#include "platform/base/BoundCall.h"

#include "platform/ads/AdEvent.h"
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace {

struct Counter : Object {
    // Changed by both methods, so it shows whether a call got through and with which amount.
    int total = 0;
    void Add(int amount) { total += amount; }
    void Bump() { ++total; }
};

int freeTotal = 0;
void AddFree(int amount) { freeTotal += amount; }

}  // namespace

// As small as the id, thunk and method bytes it replaced in the scheduler's records and the ad
// events, and copied as bytes by the tween callbacks that hold one.
namespace {
struct IdThunkAndBytes {
    ObjectId target;
    void (*thunk)(Object*, const unsigned char*);
    alignas(8) unsigned char method[16];
};
}  // namespace
// Growth in either form stops the build here, with or without an argument type.
static_assert(sizeof(BoundCall<>) == sizeof(IdThunkAndBytes) && sizeof(BoundCall<int>) == sizeof(IdThunkAndBytes));
static_assert(sizeof(BoundCall<>) == 32 && sizeof(BoundCall<const AdNotice&>) == 32);
// The size of a method pointer depends on the compiler's ABI, and the stored bytes must have room
// for it.
static_assert(sizeof(void (Counter::*)(int)) <= sizeof(MethodBits));
static_assert(std::is_trivially_copyable_v<BoundCall<int>> && std::is_trivially_destructible_v<BoundCall<int>>);
static_assert(std::is_trivially_copyable_v<BoundCall<const AdNotice&>>);
static_assert(std::is_constructible_v<TweenCallback, decltype([call = BoundCall<>()] { call.Invoke(); })>);

TEST(BoundCall, CallsAMethodOnItsOwnerAndAFreeFunctionWithTheArgument) {
    Counter counter;
    const BoundCall<int> method = BoundCall<int>::Of(&counter, &Counter::Add);
    EXPECT_TRUE(method.Invoke(3));
    EXPECT_TRUE(method.Invoke(4));
    EXPECT_EQ(counter.total, 7);
    EXPECT_EQ(method.Owner(), counter.Id());

    // Shared by the whole program, so it is set to zero here before the count.
    freeTotal = 0;
    const BoundCall<int> function = BoundCall<int>::Of(&AddFree);
    EXPECT_TRUE(function.Invoke(5));
    EXPECT_EQ(freeTotal, 5);
    EXPECT_FALSE(function.Owner()) << "a free function belongs to no object";
}

TEST(BoundCall, NoneCallsNothing) {
    const struct {
        const char* what;
        BoundCall<int> call;
    } cases[] = {
        {"made empty", BoundCall<int>()},
        {"a null owner", BoundCall<int>::Of(static_cast<Counter*>(nullptr), &Counter::Add)},
        {"a null method", BoundCall<int>::Of(std::make_unique<Counter>().get(), static_cast<void (Counter::*)(int)>(nullptr))},
        {"a null function", BoundCall<int>::Of(static_cast<void (*)(int)>(nullptr))},
    };
    // Empty in all four ways must look the same: false when tested, and false from Invoke, which
    // reports whether something was called.
    for (const auto& c : cases) {
        EXPECT_FALSE(c.call) << c.what;
        EXPECT_FALSE(c.call.Invoke(1)) << c.what;
    }
}

// The owner's slot taken by a new object of the same class: the generation tells them apart.
TEST(BoundCall, CallsNothingOnceItsOwnerIsDestroyedEvenWhenItsSlotIsReused) {
    auto first = std::make_unique<Counter>();
    const ObjectId firstId = first->Id();
    const BoundCall<int> call = BoundCall<int>::Of(first.get(), &Counter::Add);
    // Built from the id alone, without a pointer to the object, and it has to fall silent just
    // like the first.
    const BoundCall<> owned = BoundCall<>::OfId<Counter, Counter>(firstId, &Counter::Bump);
    first.reset();
    EXPECT_FALSE(call.Invoke(1)) << "the owner is gone";
    owned.InvokeOwned();

    auto second = std::make_unique<Counter>();
    // Unless the slot is really taken again, the checks below would prove nothing about the
    // generation, so the test stops here.
    ASSERT_EQ(second->Id().index, firstId.index) << "the new object takes the freed slot";
    ASSERT_NE(second->Id().generation(), firstId.generation());
    EXPECT_FALSE(call.Invoke(1));
    owned.InvokeOwned();
    EXPECT_EQ(second->total, 0) << "a call of the old owner reached the new object in its slot";
}

TEST(BoundCall, TellsWhichMethodItCalls) {
    Counter counter;
    const BoundCall<> bump = BoundCall<>::Of(&counter, &Counter::Bump);
    EXPECT_TRUE(bump.Calls(MethodBits::Of(&Counter::Bump)));
    // Compares the stored method, not the owner: the counter is the same, the method is not.
    EXPECT_FALSE(bump.Calls(MethodBits::Of(&Counter::Add)));
}
