// A slot table names objects it does not own and owns those it makes, one per type and table.

#include "platform/scene/SlotTable.h"

#include <gtest/gtest.h>

namespace {

struct Counted {
    // Counts live objects across all tables, so the test can tell when a table destroys what it
    // made.
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() { --alive; }
};
struct Named {};

}  // namespace

TEST(SlotTable, NamedSlotsAreByTypeAndByTable) {
    SlotTable one, two;
    Named a, b;
    EXPECT_EQ(one.Get<Named>(), nullptr) << "empty until set";
    one.Set(&a);
    two.Set(&b);
    EXPECT_EQ(one.Get<Named>(), &a);
    EXPECT_EQ(two.Get<Named>(), &b);
    EXPECT_EQ(one.Get<Counted>(), nullptr) << "another type's slot";
    // A bare nullptr gives no type to deduce, so the slot's type is spelled out.
    one.Set<Named>(nullptr);
    EXPECT_EQ(one.Get<Named>(), nullptr);
    EXPECT_EQ(two.Get<Named>(), &b);
}

TEST(SlotTable, AnOwnedObjectIsMadeOnceAndGoesWithItsTable) {
    {
        // The inner scope ends both tables before the last check. By then one's object is already
        // dropped, so two's destructor alone takes the count from 1 to 0.
        SlotTable one, two;
        Counted& first = one.Own<Counted>();
        EXPECT_EQ(&one.Own<Counted>(), &first);
        EXPECT_NE(&two.Own<Counted>(), &first);
        EXPECT_EQ(Counted::alive, 2);
        one.Drop<Counted>();
        EXPECT_EQ(Counted::alive, 1);
        one.Drop<Counted>();
        EXPECT_EQ(Counted::alive, 1) << "dropping an empty slot does nothing";
    }
    EXPECT_EQ(Counted::alive, 0);
}
