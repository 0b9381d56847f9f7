/*
 * Checks that the FIELDS and RANGES macros carry a long member list whole through visiting,
 * loading and copying, and that they leave member access unchanged. Numbers stands in for a
 * loader: its visit records names and ranges and can write a value into each number. Instantiate
 * then has to bring those values and the reference over to a copy.
 */
#include "platform/scene/All.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// More names than a list of fixed length took (40); the last is a reference, to be remapped.
struct Wide : ComponentOf<Wide> {
    int n0 = 0, n1 = 0, n2 = 0, n3 = 0, n4 = 0, n5 = 0, n6 = 0, n7 = 0, n8 = 0, n9 = 0, n10 = 0;
    int n11 = 0, n12 = 0, n13 = 0, n14 = 0, n15 = 0, n16 = 0, n17 = 0, n18 = 0, n19 = 0, n20 = 0, n21 = 0;
    int n22 = 0, n23 = 0, n24 = 0, n25 = 0, n26 = 0, n27 = 0, n28 = 0, n29 = 0, n30 = 0, n31 = 0, n32 = 0;
    int n33 = 0, n34 = 0, n35 = 0, n36 = 0, n37 = 0, n38 = 0, n39 = 0, n40 = 0, n41 = 0, n42 = 0, n43 = 0;
    Ref<GameObject> far;

    FIELDS(Wide, n0, n1, n2, n3, n4, n5, n6, n7, n8, n9, n10, n11, n12, n13, n14, n15, n16, n17, n18, n19, n20, n21,
           n22, n23, n24, n25, n26, n27, n28, n29, n30, n31, n32, n33, n34, n35, n36, n37, n38, n39, n40, n41,
           n42, n43, far)
    RANGES(Wide, {"n43", FieldRange::Between(0, 50)})
};

// A list in the public part, with a member after it that stays public.
struct After : ComponentOf<After> {
    // The members after each macro are read from outside the class by the last test, so they must
    // stay below the macros.
    int listed = 0;
    FIELDS(After, listed)
    int after = 0;
    RANGES(After, {"listed", FieldRange::AtLeast(0)})
    int last = 0;
};

// Reads every number field, and sets each by name as a level file does: nK = K + 1.
struct Numbers final : FieldVisitor {
    std::vector<std::string> names;
    std::vector<FieldRange> ranges;
    // Off, a visit just records; on, it also overwrites the numbers.
    bool set = false;
    void VisitNumber(const char* name, int& value, const FieldRange& range) override {
        names.emplace_back(name);
        ranges.push_back(range);
        // Skips the leading n and parses the rest, so n39 becomes 40. It relies on number fields
        // being named n and digits.
        if (set) value = std::stoi(name + 1) + 1;
    }
    // Adds a name but no range, so the two lists share indices just up to the first reference. In
    // Wide that comes last, so ranges[43] belongs to n43.
    void VisitRef(const char* name, RefBase&, const RefTarget&) override { names.emplace_back(name); }
};

}  // namespace

TEST(Fields, AListLongerThanFortyIsVisitedWholeInItsOrderWithItsRanges) {
    World world{{.echoLog = false}};
    Numbers seen;
    world.CreateGameObject("wide")->AddComponent<Wide>()->VisitFields(seen);
    // The 44 numbers n0 to n43 plus far. It stops the test on failure because the lines below
    // index into the lists.
    ASSERT_EQ(seen.names.size(), 45u);
    for (int i = 0; i < 44; ++i) EXPECT_EQ(seen.names[size_t(i)], "n" + std::to_string(i));
    EXPECT_EQ(seen.names.back(), "far");
    EXPECT_EQ(seen.ranges[43], FieldRange::Between(0, 50)) << "a range past the fortieth name";
    EXPECT_EQ(seen.ranges[42], FieldRange{});
}

TEST(Fields, AListLongerThanFortyIsLoadedAndCopiedWhole) {
    World world{{.echoLog = false}};
    GameObject* model = world.CreateGameObject("model");
    // Inner lies below the model, so it is copied along and the copy has an inner of its own for
    // far to point to.
    GameObject* inner = world.CreateGameObject("inner", model->transform());
    auto* wide = model->AddComponent<Wide>();
    Numbers load;
    load.set = true;
    wide->VisitFields(load);
    wide->far = inner;

    const auto* copy = world.Instantiate(*model)->GetComponent<Wide>();
    ASSERT_NE(copy, nullptr);
    // Samples both ends and the two sides of the fortieth name: n39 is the fortieth, n40 the first
    // after it.
    const int values[] = {copy->n0, copy->n1, copy->n20, copy->n39, copy->n40, copy->n43};
    const int expected[] = {1, 2, 21, 40, 41, 44};
    for (size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(values[i], expected[i]) << i;
    ASSERT_NE(copy->far.Get(), nullptr);
    // The copied reference must name the copy's inner: another object than the original, with the
    // same name.
    EXPECT_NE(copy->far.Get(), inner) << "a reference past the fortieth name follows the copy";
    EXPECT_EQ(copy->far->name, "inner");
}

TEST(Fields, TheListAndItsRangesLeaveTheAccessAsTheyFindIt) {
    // Access is judged from outside the class while compiling, so a macro that ended in a private
    // section would put these members out of reach here.
    EXPECT_TRUE((requires(After& a) { a.after; })) << "after FIELDS";
    EXPECT_TRUE((requires(After& a) { a.last; })) << "after RANGES";
}
