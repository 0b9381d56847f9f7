#include "platform/scene/All.h"

#include <gtest/gtest.h>

namespace {

// Moves its object to the front or the back of its siblings as it is enabled, as list rows do.
struct Mover final : ComponentOf<Mover> {
    bool toFront = false;
    int enables = 0;
    void OnEnable() override {
        ++enables;
        if (toFront) transform()->SetAsFirstSibling();
        else transform()->SetAsLastSibling();
    }
};

TEST(SiblingOrder, ChildrenThatReorderThemselvesAsTheyWakeAreAllActivated) {
    World world({.echoLog = false});
    GameObject* list = world.CreateGameObject("list");
    list->SetActive(false);
    std::vector<Mover*> rows;
    for (int i = 0; i < 4; ++i) {
        Mover* row = world.CreateGameObject("row", list->transform())->AddComponent<Mover>();
        row->toFront = i % 2 == 1;
        rows.push_back(row);
    }
    list->SetActive(true);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(rows[i]->gameObject()->activeInHierarchy()) << "row " << i;
        EXPECT_EQ(rows[i]->enables, 1) << "row " << i;
    }
}

}  // namespace
