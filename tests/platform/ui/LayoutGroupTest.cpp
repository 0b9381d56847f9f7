/*
 * Lays out a strip of four children of different heights, one of them hidden, and measures their
 * top edges from the strip's own top after a frame. Destroying the first child and stepping again
 * shows the rest moving up.
 */
#include "platform/ui/LayoutGroup.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using LayoutGroupTest = UiTest;

TEST_F(LayoutGroupTest, AColumnStacksActiveChildrenFromTheTopAndClosesUpOverOneDestroyed) {
    RectTransform* strip = RectTransform::Create(world, "strip", canvas->transform());
    strip->SetSizeDelta(Vector2(140, 600));
    LayoutGroup* layout = strip->gameObject()->AddComponent<LayoutGroup>();
    layout->spacing = 20;
    std::vector<RectTransform*> items;
    for (const float height : {100.0f, 50.0f, 80.0f, 60.0f}) {
        RectTransform* item = RectTransform::Create(world, "item", strip->transform());
        item->SetSizeDelta(Vector2(100, height));
        items.push_back(item);
    }
    items[2]->gameObject()->SetActive(false);
    world.Step(0.02);
    auto top = [](RectTransform* r) { return r->GetWorldCorners()[1].y; };
    const float stripTop = top(strip);
    EXPECT_FLOAT_EQ(top(items[0]), stripTop);
    // Each top is the heights and spacings above it: 100 + 20 = 120, then 120 + 50 + 20 = 190 with
    // the hidden 80 skipped.
    EXPECT_FLOAT_EQ(top(items[1]), stripTop - 120);
    EXPECT_FLOAT_EQ(top(items[3]), stripTop - 190) << "an inactive child takes no place";

    world.Destroy(items[0]->gameObject());
    world.Step(0.02);
    EXPECT_FLOAT_EQ(top(items[1]), stripTop);
    EXPECT_FLOAT_EQ(top(items[3]), stripTop - 70);
}

}  // namespace
