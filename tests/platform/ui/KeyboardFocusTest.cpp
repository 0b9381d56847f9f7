// The keyboard's focus over the dialog on top: reading order, a dialog drawn above taking the
// focus and giving it back where it was, and what the back key finds to close.

#include "tests/platform/ui/UiFixture.h"

namespace {

class KeyboardFocusTest : public UiTest {
protected:
    KeyboardFocus& focus() { return world.Get<KeyboardFocus>(); }

    // A dialog covering the screen rectangle, on the given canvas.
    Transform* Dialog(const std::string& name, Canvas* on, Rect screen) {
        Image* face = MakeImage(name, screen, on->transform());
        face->gameObject()->AddComponent<FocusGroup>();
        return face->transform();
    }
    // A button of the dialog that writes its clicks into the journal.
    Button* Control(Transform* dialog, const std::string& name, Rect screen) {
        Image* face = MakeImage(name, screen, dialog);
        AddProbe<PressProbe>(face->gameObject(), name);
        Button* button = face->gameObject()->AddComponent<Button>();
        button->targetGraphic = face;
        return button;
    }
    std::string Focused() { return focus().focused() ? focus().focused()->gameObject()->name : "none"; }
};

TEST_F(KeyboardFocusTest, StepsInReadingOrderOverTheControlsThatCanBePressed) {
    Transform* dialog = Dialog("dialog", canvas, {100, 100, 800, 800});
    // Added out of order; "low" sits 5 pixels under "right" and still reads as the same row.
    Control(dialog, "bottom", {150, 150, 200, 100});
    Control(dialog, "right", {600, 700, 200, 100});
    Control(dialog, "left", {150, 695, 200, 100});
    Control(dialog, "off", {400, 400, 200, 100})->interactable = false;
    ASSERT_TRUE(focus().Refresh());
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i, focus().Step(1)) order.push_back(Focused());
    EXPECT_EQ(order, (std::vector<std::string>{"left", "right", "bottom"}));
    EXPECT_EQ(Focused(), "left") << "on, wrapping";
    focus().Step(-1);
    EXPECT_EQ(Focused(), "bottom") << "back, wrapping";
    focus().Press();
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"bottom.down", "bottom.up", "bottom.click"}));
}

TEST_F(KeyboardFocusTest, ADialogDrawnAboveTakesTheFocusAndGivesItBackWhereItWas) {
    Transform* below = Dialog("below", canvas, {100, 100, 800, 800});
    Control(below, "first", {150, 700, 200, 100});
    Control(below, "second", {600, 700, 200, 100});
    ASSERT_TRUE(focus().Refresh());
    focus().Step(1);
    ASSERT_EQ(Focused(), "second");

    Transform* above = Dialog("above", MakeCanvas("Top", 10), {0, 0, 1080, 1920});
    Control(above, "close", {900, 1800, 150, 100});
    ASSERT_TRUE(focus().Refresh());
    EXPECT_EQ(Focused(), "close");
    EXPECT_EQ(focus().group(), above->gameObject()->GetComponent<FocusGroup>());

    world.Destroy(above->parent()->gameObject());
    world.Step(1.0 / 60.0);
    ASSERT_TRUE(focus().Refresh());
    EXPECT_EQ(Focused(), "second");
}

TEST_F(KeyboardFocusTest, TheBackKeyPressesTheCloseControlOfTheDialogOnTop) {
    using Outcome = KeyboardFocus::BackOutcome;
    EXPECT_EQ(focus().Back(), Outcome::NothingOpen);

    Transform* story = Dialog("story", canvas, {100, 100, 800, 800});
    Control(story, "go", {400, 150, 200, 100});
    EXPECT_EQ(focus().Back(), Outcome::NotClosable);
    EXPECT_TRUE(journal.Take().empty()) << "a dialog without a close control is left as it is";

    Transform* settings = Dialog("settings", canvas, {200, 200, 600, 600});
    Control(settings, "ok", {300, 250, 200, 100});
    Control(settings, "close", {650, 650, 100, 100})->gameObject()->AddComponent<CloseControl>();
    EXPECT_EQ(focus().Back(), Outcome::Closed);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"close.down", "close.up", "close.click"}));
}

}  // namespace

TEST_F(KeyboardFocusTest, IsModalWhileAnyShownDialogIsWhereverItIsDrawn) {
    Transform* offer = Dialog("offer", canvas, {100, 100, 800, 800});
    offer->gameObject()->GetComponent<FocusGroup>()->modal = false;
    Control(offer, "buy", {150, 150, 200, 100});
    ASSERT_TRUE(focus().Refresh());
    EXPECT_FALSE(focus().modal());

    // Drawn below the offer, a modal dialog still makes it so.
    Transform* settings = Dialog("settings", canvas, {0, 0, 1000, 1000});
    settings->SetAsFirstSibling();
    Control(settings, "close", {800, 800, 100, 100});
    ASSERT_TRUE(focus().Refresh());
    EXPECT_EQ(Focused(), "buy");
    EXPECT_TRUE(focus().modal());

    settings->gameObject()->SetActive(false);
    ASSERT_TRUE(focus().Refresh());
    EXPECT_FALSE(focus().modal());
}
