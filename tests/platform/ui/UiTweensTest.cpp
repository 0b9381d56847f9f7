/*
 * Starts interface tweens on pictures, text and a scroll list, advances the world's time and
 * compares the values reached. The cases cover progress midway and at the end, a target that is
 * destroyed or null, and scrolling by normalised position.
 */
#include "platform/ui/UiTweens.h"
#include "tests/platform/ui/UiFixture.h"

using UiTweensTest = UiTest;

TEST_F(UiTweensTest, FadesFillsAndMovesReachTheirGoals) {
    Image* hint = MakeImage("hint", {0, 0, 100, 100});
    RectTransform* rt = RectTransform::Create(world, "text", canvas->transform());
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->color.a = 1;
    Image* bar = MakeImage("blood", {0, 200, 100, 10});
    bar->SetFillAmount(0);

    // Linear easing makes the midway values simple to predict: after 0.5 s a one-second fade is
    // half done and the three-second fill stands at 0.5 / 3 = 1/6.
    Tween fade = UiTweens::Fade(hint, 0, 1).SetEase(Ease::Linear);
    UiTweens::Fade(text, 0.5f, 1).SetEase(Ease::Linear);
    UiTweens::FillAmount(bar, 1, 3).SetEase(Ease::Linear);
    UiTweens::AnchorPos(rt, {0, 180}, 1);
    UiTweens::Color(bar, {1, 0, 0, 1}, 1);

    world.RunFor(0.5);
    EXPECT_NEAR(hint->color.a, 0.5f, 0.02f);
    EXPECT_NEAR(bar->fillAmount(), 1.0f / 6, 0.02f);
    world.RunFor(3);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FLOAT_EQ(hint->color.a, 0);
    EXPECT_FLOAT_EQ(text->color.a, 0.5f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 180));
    EXPECT_EQ(bar->color, Color(1, 0, 0, 1));
}

TEST_F(UiTweensTest, AFadeOfADestroyedPictureStopsQuietly) {
    Image* icon = MakeImage("icon", {0, 0, 10, 10});
    bool completed = false;
    Tween fade = UiTweens::Fade(icon, 0, 1).OnComplete([&completed] { completed = true; });
    world.RunFor(0.2);
    world.Destroy(icon->gameObject());
    // Runs well past the planned end of one second, so a tween that had outlived its picture would
    // have reported completion by now.
    world.RunFor(2);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FALSE(UiTweens::Fade(nullptr, 0, 1).IsActive());
}

TEST_F(UiTweensTest, AListScrollsToANormalisedPosition) {
    Image* view = MakeImage("list", {0, 0, 100, 100});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = RectTransform::Create(world, "content", view->transform());
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 500});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    UiTweens::NormalizedPos(scroll, {0, 0}, 0.8f);
    world.RunFor(1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    // The content is 400 higher than its view; scrolled to 0, its bottom edge meets the view's, at
    // screen height 0.
    EXPECT_NEAR(RectTransformUtility::ScreenRect(*content).yMin(), 0, 1e-3f);
}
