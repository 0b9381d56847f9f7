/*
 * Checks rectangle placement by hand-computed numbers, on the fixture's canvas of 1080 by 1920
 * units. The first cases cover anchors, pivots and canvas scaling, and the next ones the
 * conversions between screen pixels and local units, also under rotation and zero scale. Template
 * copies and a refused screen size follow. The last test drives a vertical list through a chain of
 * changes, stepping the world after each, and measures the whole stack again with a shared helper.
 */
#include "tests/platform/ui/UiFixture.h"

#include <cmath>
#include <functional>

namespace {

// Compares each axis by itself, so a failure names the one that is off; the tolerance absorbs
// float rounding from chained transforms.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

using Layout = UiTest;

TEST_F(Layout, AnchoredPositionAndRectFollowAnchorsAndPivot) {
    RectTransform* panel = RectTransform::Create(world, "panel", canvas->transform());
    panel->SetSizeDelta({400, 200});
    RectTransform* corner = RectTransform::Create(world, "corner", panel->transform());
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({50, 20});
    corner->SetAnchoredPosition({-10, -10});

    // The panel's top-right corner lies at (200, 100) from its centred pivot; the anchored offset
    // of -10 on both axes gives (190, 90).
    EXPECT_EQ(Vector2(corner->transform()->localPosition()), Vector2(190, 90));
    // The rectangle is measured from its own pivot: with the pivot at the top right it reaches 50
    // to the left and 20 down.
    EXPECT_EQ(corner->rect(), (Rect{-50, -20, 50, 20}));
    ExpectNear(corner->anchoredPosition(), {-10, -10});

    // A pivot change keeps the anchored position: the rectangle moves around its new pivot.
    corner->SetPivot({0.5f, 0.5f});
    ExpectNear(corner->anchoredPosition(), {-10, -10});
    EXPECT_EQ(corner->rect(), (Rect{-25, -10, 50, 20}));
}

TEST_F(Layout, StretchedAndCornerChildrenFollowAResizedParent) {
    RectTransform* panel = RectTransform::Create(world, "panel", canvas->transform());
    panel->SetSizeDelta({400, 200});
    RectTransform* fill = RectTransform::Create(world, "fill", panel->transform());
    fill->SetAnchors({0, 0}, {1, 1});
    // On stretched anchors the size delta is added to the span between them, so -20 makes the fill
    // 20 smaller than the panel: 400 - 20 = 380 and 200 - 20 = 180.
    fill->SetSizeDelta({-20, -20});
    fill->SetAnchoredPosition({0, 0});
    RectTransform* badge = RectTransform::Create(world, "badge", fill->transform());
    badge->SetAnchors({1, 0}, {1, 0});
    badge->SetAnchoredPosition({-5, 5});

    EXPECT_EQ(fill->rect().size(), Vector2(380, 180));
    // The fill's bottom-right corner is at (190, -90) from its centre, and the offset (-5, 5)
    // leads to (185, -85).
    EXPECT_EQ(Vector2(badge->transform()->localPosition()), Vector2(185, -85));

    // Only the grandparent is resized here, so the badge has to follow through the fill: half of
    // 580 by 280 puts the corner at (290, -140).
    panel->SetSizeDelta({600, 300});
    EXPECT_EQ(fill->rect().size(), Vector2(580, 280));
    ExpectNear(badge->anchoredPosition(), {-5, 5});
    EXPECT_EQ(Vector2(badge->transform()->localPosition()), Vector2(285, -135)) << "stays at the bottom-right corner";

    fill->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
    EXPECT_EQ(fill->rect().width, 100);
    // A width of 100 across an anchor span of 600 needs a delta of 100 - 600 = -500; the vertical
    // delta stays at -20.
    EXPECT_EQ(fill->sizeDelta(), Vector2(-500, -20));
}

// One screen size and scaler setting with the scale they must give. The reference resolution is
// the fixture's 1080 by 1920, so a 1920 by 1080 screen has a width ratio of 1.7778 and a height
// ratio of 0.5625. Expand takes the smaller, Shrink the larger, and matching picks width at 0 and
// height at 1. Halfway the answer is 1, the geometric mean of the two, where a plain average would
// give about 1.17.
struct ScaleCase {
    int width, height;
    ScaleMode mode;
    ScreenMatchMode match;
    float matchWidthOrHeight;
    float expected;
};

TEST_F(Layout, CanvasScaleFitsPortraitAndLandscape) {
    const ScaleCase cases[] = {
        {1080, 1920, ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 1},
        {540, 960, ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 0.5f},
        {1920, 1080, ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 0.5625f},
        {1920, 1080, ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, 1920.0f / 1080},
        {1920, 1080, ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1920.0f / 1080},
        {1920, 1080, ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, 0.5625f},
        {1920, 1080, ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1},
        {1920, 1080, ScaleMode::ConstantPixelSize, ScreenMatchMode::Expand, 0, 1},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " mode " +
                     std::to_string(int(c.mode)) + " match " + std::to_string(int(c.match)));
        // Several neighbouring cases share one screen size and differ just in these fields, so the
        // scale must follow the fields even when the size passed below is unchanged.
        canvas->uiScaleMode = c.mode;
        canvas->screenMatchMode = c.match;
        canvas->matchWidthOrHeight = c.matchWidthOrHeight;
        world.Get<Screen>().SetSize(c.width, c.height);
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
        const Rect r = canvas->rectTransform()->rect();
        // The canvas rectangle is in canvas units, so multiplying by the scale must give back
        // pixels: at 0.5625 the canvas is about 3413.3 units wide, which is 1920 pixels.
        EXPECT_NEAR(r.width * c.expected, float(c.width), 0.01f) << "the canvas covers the screen";
        EXPECT_NEAR(r.height * c.expected, float(c.height), 0.01f);
        ExpectNear(RectTransformUtility::ScreenRect(*canvas->rectTransform()).min(), {0, 0}, 0.01f);
    }
}

TEST_F(Layout, WorldPositionsOfAScreenCanvasAreScreenPixels) {
    RectTransform* button = RectTransform::Create(world, "button", canvas->transform());
    button->SetAnchors({1, 1}, {1, 1});
    button->SetSizeDelta({200, 100});
    button->SetAnchoredPosition({-100, -50});
    // At scale 1 units equal pixels: (1080 - 100, 1920 - 50).
    ExpectNear(RectTransformUtility::ScreenPoint(*button->transform()), {980, 1870});

    // Landscape: the corner-anchored button stays in the corner, drawn at the canvas scale.
    world.Get<Screen>().SetSize(1920, 1080);
    // The scale is now 1080 / 1920 = 0.5625, which shrinks the offsets of 100 and 50 units to
    // 56.25 and 28.125 pixels.
    ExpectNear(RectTransformUtility::ScreenPoint(*button->transform()), {1920 - 56.25f, 1080 - 28.125f});
    const Rect screen = RectTransformUtility::ScreenRect(*button);
    ExpectNear(screen.size(), {112.5f, 56.25f});
    ExpectNear(screen.max(), {1920, 1080});

    // Placing by world position (as a joystick knob is placed) is placing in screen pixels; the
    // local offset inside the parent is in canvas units.
    RectTransform* knob = RectTransform::Create(world, "knob", button->transform());
    knob->transform()->SetPosition({1800, 1000, 0});
    ExpectNear(RectTransformUtility::ScreenPoint(*knob->transform()), {1800, 1000});
    const Vector2 offset = Vector2(knob->transform()->localPosition());
    // The knob is (-63.75, -51.875) pixels from the button's pivot, stored locally as about
    // (-113.3, -92.2) units; multiplying by the scale brings the two into the same unit.
    ExpectNear(offset * 0.5625f, Vector2(1800, 1000) - RectTransformUtility::ScreenPoint(*button->transform()));
}

TEST_F(Layout, ScreenPointInsideRotatedScaledAndCollapsedRectangles) {
    RectTransform* rt = RectTransform::Create(world, "r", canvas->transform());
    rt->SetSizeDelta({100, 50});
    rt->transform()->SetPosition({500, 500, 0});
    // The rectangle spans 450 to 550 across and 475 to 525 up, so this point is one pixel inside
    // both the right and the top edge.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {549, 524}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {551, 500}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {500, 525})) << "the top edge is outside";

    rt->transform()->SetLocalEulerAngles({0, 0, 90});
    rt->transform()->SetLocalScale({2, 2, 1});
    // Turned by 90 degrees and doubled, the 100 by 50 rectangle covers 450 to 550 across and 400
    // to 600 up. This point is inside only if both rotation and scale are applied; the next one
    // would be inside only if the rotation were ignored.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {500 - 45, 500 + 95}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {500 + 95, 500}));
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {500, 600}, local));
    // The screen offset (0, 100) turned back by 90 degrees is (100, 0), and halved by the scale it
    // is (50, 0).
    ExpectNear(local, {50, 0});
    const Rect bounds = RectTransformUtility::ScreenRect(*rt);
    ExpectNear(bounds.min(), {450, 400});
    ExpectNear(bounds.size(), {100, 200});

    // Scaled to nothing (a closed panel) or seen edge-on: no point lies on it, and nothing is NaN.
    rt->transform()->SetLocalScale(Vector3(0));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {500, 500}, local));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {500, 500}));
    // The scale is restored first, so that the quarter turn alone accounts for the next refusal.
    rt->transform()->SetLocalScale(Vector3(1));
    rt->transform()->SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {500, 500}));
}

TEST_F(Layout, TemplateCopiesKeepTheirRectangles) {
    RectTransform* model = RectTransform::Create(world, "model", canvas->transform());
    model->SetAnchors({0, 1}, {0, 1});
    model->SetPivot({0, 1});
    model->SetSizeDelta({30, 40});
    model->SetAnchoredPosition({5, -5});
    // The copy goes under the same parent as the model, which makes their anchored positions
    // directly comparable.
    GameObject* copy = world.Instantiate(*model->gameObject(), canvas->transform());
    auto* rt = copy->GetComponent<RectTransform>();
    // A fatal check, because the pointer is dereferenced in the lines below.
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchorMin(), Vector2(0, 1));
    EXPECT_EQ(rt->pivot(), Vector2(0, 1));
    EXPECT_EQ(rt->sizeDelta(), Vector2(30, 40));
    ExpectNear(rt->anchoredPosition(), {5, -5});
}

TEST_F(Layout, BadScreenSizeIsRefusedWithALogLine) {
    world.Get<Screen>().SetSize(0, 1080);
    EXPECT_TRUE(world.log.Contains("screen size 0x1080 refused"));
    // A refused call leaves the fixture's width of 1080 in place, and with it the canvas scale of
    // 1.
    EXPECT_EQ(world.Get<Screen>().width(), 1080);
    EXPECT_NEAR(canvas->scaleFactor(), 1, 1e-6f);
}

namespace {

// Every active child's top edge lies `padding`, then the heights and spacings of the children
// before it, below the top of the stack, centred across; a fitting stack is as high as its content.
void ExpectStacked(VerticalLayoutGroup& group) {
    const Rect area = group.GetComponent<RectTransform>()->rect();
    // Running depth below the top of the area. With padding 5, spacing 10 and heights 100, 50 and
    // 80 the tops lie at 5, 115 and 175, and a fitted stack is 260 high.
    float y = group.padding;
    bool first = true;
    for (Transform* child : group.transform()->Children()) {
        if (!child->gameObject()->activeSelf()) continue;
        // Spacing goes in before each shown child but the first, so none is left over below the
        // last one or beside a hidden one.
        if (!first) y += group.spacing;
        first = false;
        const Rect r = child->GetComponent<RectTransform>()->rect();
        // The local position is that of the child's pivot; adding the rectangle's own top gives
        // the edge whatever the pivot is.
        EXPECT_NEAR(child->localPosition().y + r.yMax(), area.yMax() - y, 1e-3f) << child->gameObject()->name;
        EXPECT_NEAR(child->localPosition().x + r.center().x, area.center().x, 1e-3f) << child->gameObject()->name;
        y += r.height;
    }
    if (group.fitHeight) {
        EXPECT_NEAR(area.height, y + group.padding, 1e-3f);
    }
}

}  // namespace

// A list lays itself out again after any change that moves its stack, and not in frames without one.
TEST_F(Layout, ListFollowsEveryChangeThatMovesItsStack) {
    RectTransform* panel = RectTransform::Create(world, "panel", canvas->transform());
    panel->SetSizeDelta({400, 1000});
    RectTransform* content = RectTransform::Create(world, "Content", panel->transform());
    content->SetAnchors({0, 0}, {1, 1});
    content->SetSizeDelta({0, 0});
    auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->padding = 5;
    auto row = [&](const char* name, Vector2 size, Transform* parent) {
        RectTransform* rt = RectTransform::Create(world, name, parent);
        rt->SetSizeDelta(size);
        return rt;
    };
    RectTransform* a = row("a", {300, 100}, content->transform());
    RectTransform* b = row("b", {200, 50}, content->transform());
    // A pivot on the bottom edge, so the layout can't pass by assuming centred pivots.
    b->SetPivot({0.5f, 0});
    RectTransform* c = row("c", {250, 80}, content->transform());
    RectTransform* outside = row("outside", {100, 70}, canvas->transform());
    world.Step(0.016);
    ExpectStacked(*group);

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The order matters, as each change starts from the state the one before it left: the child
    // destroyed at index 3 is the one just added, the hidden child is shown again, and the one
    // moved in is moved out.
    const Change changes[] = {
        {"a child added", [&] { row("d", {100, 30}, content->transform()); }},
        {"a child destroyed", [&] { world.Destroy(content->transform()->GetChild(3)->gameObject()); }},
        {"a child hidden", [&] { a->gameObject()->SetActive(false); }},
        {"a child shown", [&] { a->gameObject()->SetActive(true); }},
        {"the children reordered", [&] { c->transform()->SetAsFirstSibling(); }},
        {"a child moved in", [&] { outside->transform()->SetParent(content->transform(), false); }},
        {"a child moved out", [&] { outside->transform()->SetParent(canvas->transform(), false); }},
        {"a child resized", [&] { b->SetSizeDelta({200, 150}); }},
        {"a child's pivot changed", [&] { a->SetPivot({0.5f, 0.8f}); }},
        {"a child's anchors changed", [&] { c->SetAnchors({0, 0}, {1, 0}); }},
        {"a child moved by hand", [&] { a->transform()->SetLocalPosition({30, -600, 0}); }},
        {"the spacing changed", [&] { group->spacing = 25; }},
        {"the padding changed", [&] { group->padding = 0; }},
        {"the stack resized by hand", [&] { content->SetSizeWithCurrentAnchors(RectAxis::Vertical, 900); }},
        {"the parent resized", [&] { panel->SetSizeDelta({500, 1300}); }},
        {"fitting turned off", [&] { group->fitHeight = false; content->SetSizeWithCurrentAnchors(RectAxis::Vertical, 700); }},
        {"fitting turned on", [&] { group->fitHeight = true; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        world.Step(0.016);  // a destroyed child leaves at the end of the frame: the next lays out
        world.Step(0.016);
        ExpectStacked(*group);
        // If placing the children marked the group as changed again, it would lay itself out in
        // every frame; this catches that.
        EXPECT_FALSE(group->NeedsLayout()) << "settled";
    }

    // Turning or scaling a row, or moving the whole list, leaves its stack as it is.
    b->transform()->SetLocalEulerAngles({0, 0, 10});
    b->transform()->SetLocalScale({1.2f, 1.2f, 1});
    panel->transform()->SetPosition({300, 700, 0});
    // Asked without a step in between, so the answer comes from the changes themselves and not
    // from a layout that has already cleared them.
    EXPECT_FALSE(group->NeedsLayout());
    // The counterpart to the check above: a height going from 150 to 60 does move the stack, and
    // must be noticed at once.
    b->SetSizeDelta({200, 60});
    EXPECT_TRUE(group->NeedsLayout());
}
