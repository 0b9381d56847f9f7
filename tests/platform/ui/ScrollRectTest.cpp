/*
 * Drives a clipped, vertical scroll list by simulated pointer events and reads the result as the
 * screen height of the content's top edge. The fixture puts a button in the first row, so the
 * tests can also tell whether a press ended as a click or was taken over by the list as a drag.
 */
#include "tests/platform/ui/UiFixture.h"

namespace {

class ScrollRectTest : public UiTest {
protected:
    ScrollRectTest() {
        // A 300-high viewport at (100, 100) showing the top of a 1000-high list.
        view = MakeImage("list", {100, 100, 400, 300});
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        RectTransform* content = RectTransform::Create(world, "content", view->transform());
        // Stretched across the viewport's top edge with the pivot on top, so an anchored y of 0
        // shows the start of the list and larger values move it up.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        scroll->horizontal = false;
        row = MakeImage("row", {100, 300, 400, 100}, content->transform());
        button = row->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }

    float ContentTop() { return RectTransformUtility::ScreenRect(*scroll->content).yMax(); }

    // The list follows the pointer from where the drag begins, one threshold away from the press.
    void Drag(Vector2 from, Vector2 to) {
        // The two points must lie further apart than the threshold, or the middle move overshoots
        // the end.
        events().PointerDown(from);
        events().PointerMove(from + Math::Normalized(to - from) * events().pixelDragThreshold);
        events().PointerMove(to);
        events().PointerUp(to);
    }

    Image* view = nullptr;
    ScrollRect* scroll = nullptr;
    Image* row = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

}  // namespace

TEST_F(ScrollRectTest, DragMovesTheListWithinItsEnds) {
    EXPECT_FLOAT_EQ(ContentTop(), 400);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "the top is shown";

    Drag({300, 150}, {300, 360});
    // The pointer travels 210, of which the threshold takes 10: 400 + 200 = 600. The scroll range
    // is 1000 - 300 = 700.
    EXPECT_FLOAT_EQ(ContentTop(), 600);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 200.0f / 700, 1e-4f);
    EXPECT_EQ(clicks, 0);

    Drag({300, 150}, {300, 1900});  // far past the bottom end
    EXPECT_FLOAT_EQ(ContentTop(), 1100);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);

    Drag({300, 390}, {300, -500});  // back past the top end
    EXPECT_FLOAT_EQ(ContentTop(), 400);

    scroll->SetVerticalNormalizedPosition(0.5f);
    // Half of the 700 range above the resting top: 400 + 350.
    EXPECT_FLOAT_EQ(ContentTop(), 750);
    scroll->SetNormalizedPosition({0.3f, 7});
    EXPECT_FLOAT_EQ(ContentTop(), 400) << "clamped to the ends";
}

TEST_F(ScrollRectTest, AButtonInTheListClicksUnlessThePressBecomesADrag) {
    events().Click({300, 350});
    EXPECT_EQ(clicks, 1);

    events().PointerDown({300, 350});
    events().PointerMove({300, 355});  // within the threshold: still a press
    events().PointerUp({300, 355});
    EXPECT_EQ(clicks, 2);

    Drag({300, 350}, {300, 330});
    EXPECT_EQ(clicks, 2) << "the list took the drag, so the button gets no click";
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FLOAT_EQ(ContentTop(), 400) << "pulled down at the top end: stays";
}
