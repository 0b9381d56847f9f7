/*
 * Checks the static helpers of BaseUtils: text and time formatting, stamps and dates, shuffling,
 * an animated count-up, and lookups in the scene and the UI. Tests that depend on time or objects
 * build a World of their own, set its clock or place objects in it, then advance it by Step or
 * RunFor, so results follow simulated time and not the machine's. Random results come from seeded
 * generators or are checked against bounds. The UI tests share a fixture whose canvas matches the
 * screen pixel for pixel, which lets them compare positions directly with screen coordinates.
 */
#include "game/util/BaseUtils.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/device/Application.h"
#include "platform/locale/LocalClock.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/All.h"
#include "platform/ui/UiTweens.h"
#include "tests/support/LocalDateTimePrint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using Main::Scripts::Utils::BaseUtils;

namespace {

TEST(BaseUtilsTexts, CountdownsRichTextAndTags) {
    // Minutes do not carry into hours, so 3600 gives 60:00 and not 1:00:00; a negative time counts
    // as zero.
    const std::pair<int, const char*> seconds[] = {{59, "00:59"}, {605, "10:05"}, {65, "01:05"}, {600, "10:00"},
                                                   {3600, "60:00"}, {0, "00:00"},   {-5, "00:00"}};
    for (const auto& [time, text] : seconds) EXPECT_EQ(BaseUtils::GetTime(time), text) << time;

    // The spans are in seconds, whatever the helper's name says: 86400 makes one day. Only the
    // largest unit is shown and the rest is cut off, so 90000, a day and an hour, is 1d and 3599
    // is 0h.
    const std::pair<int64_t, const char*> spans[] = {{86399, "23h"}, {86400, "1d"}, {90000, "1d"},
                                                     {7200, "2h"},   {3599, "0h"},  {0, "0h"}};
    for (const auto& [span, text] : spans) EXPECT_EQ(BaseUtils::MillisecondToTime(span), text) << span;

    // A run of &nbsp; becomes a single space, and a trailing one is kept.
    EXPECT_EQ(BaseUtils::StripHtml("<b>a</b>&nbsp;&nbsp;b"), "a b");
    EXPECT_EQ(BaseUtils::StripHtml("<color=red>x</color> <size=3>y</size>&nbsp;"), "x y ");
    // A tag runs from a < to the next > and needs something in between, so <> and an unclosed <
    // stay. Ordinary spaces are not merged, which leaves two in "x  w". In the last case, removing
    // the tags brings two entities together, and they still give one space.
    const std::pair<const char*, const char*> marks[] = {
        {"<>", "<>"}, {"a<b", "a<b"}, {"x <y <z> w", "x  w"}, {"<<a>b", "b"}, {"&nbsp", "&nbsp"}, {"a&nbsp;<i>&nbsp;</i>b", "a b"}};
    for (const auto& [html, text] : marks) EXPECT_EQ(BaseUtils::StripHtml(html), text) << html;
    EXPECT_EQ(BaseUtils::DeviceDescribe("Speed", "5", "red", 30), "Speed <color=red><size=30>5</size></color>");
    EXPECT_EQ(BaseUtils::DeviceDescribe("{1} costs {0}", "{0}", "red", 30),
              "{1} costs {0} <color=red><size=30>{0}</size></color>")
        << "braces in the texts stay as they are";
    // The overload without a size adds only the colour tag and leaves the unbalanced brace alone.
    EXPECT_EQ(BaseUtils::DeviceDescribe("a{0}}", "blue"), "<color=blue>a{0}}</color>");
}

struct ClockTest : ::testing::Test {
    World world{{.echoLog = false}};
    // Bound to the world's own clock, so world must be declared before it.
    LocalClock& clock = world.Get<LocalClock>();
};

TEST_F(ClockTest, StampsRoundHalvesToEvenAndFollowTheLocalClock) {
    // The clock moves on with the world's steps: 1000 ms plus half a second is 1.5 s, which rounds
    // to the even 2. Rounding 2.5 s below tells the rules apart, since rounding halves up would
    // give 3.
    clock.SetUtcMilliseconds(1000);
    world.Step(0.5);
    EXPECT_EQ(BaseUtils::GetTimeStamp(world, true), 2) << "1.5 s";
    EXPECT_EQ(BaseUtils::GetTimeStamp(world, false), 1500);
    clock.SetUtcMilliseconds(2000);
    world.Step(0.5);
    EXPECT_EQ(BaseUtils::GetTimeStamp(world, true), 2) << "2.5 s";
    world.Step(0.25);
    EXPECT_EQ(BaseUtils::GetTimeStamp(world, true), 3);

    // The date is turned into milliseconds without a zone shift: 20809 days of 86400 s plus 20
    // hours make the stamp. Without a second argument the result is in seconds.
    clock.SetUtcMilliseconds(LocalDateTime{2026, 12, 22, 20, 0, 0}.Milliseconds());
    EXPECT_EQ(BaseUtils::GetTimeStamp(world), 1'797'969'600);
}

TEST_F(ClockTest, TimeLeftAndCountdownsFromStamps) {
    clock.SetUtcMilliseconds(LocalDateTime{2026, 12, 22, 20, 0, 0}.Milliseconds());
    const int64_t now = BaseUtils::GetTimeStamp(world);
    // Seconds are dropped, so 3700 is 1h1m. Leading zero units are left out but later ones stay,
    // as in 1d1h0m, and a stamp in the past gives 0m.
    const std::pair<int64_t, const char*> left[] = {{-30, "0m"},         {-7200, "0m"},      {59, "0m"},
                                                    {3700, "1h1m"},      {25 * 3600, "1d1h0m"}, {90061, "1d1h1m"}};
    for (const auto& [offset, text] : left) EXPECT_EQ(BaseUtils::GetTimeLeft(world, now + offset), text) << offset;
    // INT64_MIN minus now does not fit in 64 bits; a wrapped difference could pass for a long time
    // left.
    EXPECT_EQ(BaseUtils::GetTimeLeft(world, INT64_MIN), "0m");

    // 3725 s is 1 h 2 min 5 s; with false the hour is left out, not added to the minutes. The
    // separator is the full-width colon, unlike the one-argument GetTime.
    EXPECT_EQ(BaseUtils::GetTime(now + 3725, now, true), "01：02：05");
    EXPECT_EQ(BaseUtils::GetTime(now + 3725, now, false), "02：05");
    EXPECT_EQ(BaseUtils::GetTime(now + 86400 + 5, now, true), "00：00：05") << "whole days are dropped";
    EXPECT_EQ(BaseUtils::GetTime(now - 10, now, true), "00：00：00") << "already arrived";
}

TEST_F(ClockTest, DatesFromStamps) {
    // This helper is given no world, and its dates run eight hours ahead of UTC, so -28800 is
    // midnight of the first day.
    EXPECT_EQ(BaseUtils::GetDateTime("0"), (LocalDateTime{1970, 1, 1, 8, 0, 0}));
    EXPECT_EQ(BaseUtils::GetDateTime("86400"), (LocalDateTime{1970, 1, 2, 8, 0, 0}));
    EXPECT_EQ(BaseUtils::GetDateTime("-28800"), (LocalDateTime{1970, 1, 1, 0, 0, 0}));
    // The whole text must be a number that fits: empty text, stray characters, a leading space and
    // an overflow all give no date.
    for (const char* bad : {"", "x", "12x", " 1", "99999999999999999999"})
        EXPECT_EQ(BaseUtils::GetDateTime(bad), std::nullopt) << bad;

    // StampToDatetime is given the world, so the zone is set first; the expected times below are
    // eight hours ahead of UTC. Its last argument chooses milliseconds over seconds.
    ASSERT_TRUE(clock.SetZone("Asia/Shanghai"));
    EXPECT_EQ(BaseUtils::StampToDatetime(world, 0, false), (LocalDateTime{1970, 1, 1, 8, 0, 0}));
    EXPECT_EQ(BaseUtils::StampToDatetime(world, 90, false), (LocalDateTime{1970, 1, 1, 8, 1, 30}));
    EXPECT_EQ(BaseUtils::StampToDatetime(world, 1500, true), (LocalDateTime{1970, 1, 1, 8, 0, 1, 500}));
    EXPECT_TRUE(BaseUtils::IsOneDay({2026, 1, 2, 0, 0, 0}, {2026, 1, 2, 23, 59, 59}));
    // Same day and month in another year: the year has to be compared too.
    EXPECT_FALSE(BaseUtils::IsOneDay({2026, 1, 2, 0, 0, 0}, {2025, 1, 2, 0, 0, 0}));

    Application& device = world.Get<Application>();
    device.internetReachability = NetworkReachability::NotReachable;
    EXPECT_FALSE(BaseUtils::CheckInternet(world));
    device.internetReachability = NetworkReachability::ViaCarrierDataNetwork;
    EXPECT_TRUE(BaseUtils::CheckInternet(world));
}

TEST(BaseUtilsLists, ShufflesDrawFromTheRunsRandomSourceAndAreUniform) {
    Random random(7);
    EXPECT_TRUE(BaseUtils::RandomSortList(random, std::vector<int>{}).empty());
    EXPECT_EQ(BaseUtils::RandomSortList(random, std::vector<int>{4}), std::vector<int>{4});

    const std::vector<int> input = {0, 1, 2};
    std::map<std::vector<int>, int> orders;
    // Three items have 6 orders, so 6000 draws should give each about 1000 times; the check allows
    // 120 either way. The fixed seed makes the counts repeatable.
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) ++orders[BaseUtils::RandomSortList(random, input)];
    EXPECT_EQ(input, (std::vector<int>{0, 1, 2})) << "the input stays";
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, draws / 6, draws / 6 * 0.12) << order[0] << order[1] << order[2];

    Random a(99), b(99);
    const std::vector<int> many = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(BaseUtils::RandomSortList(a, many), BaseUtils::RandomSortList(b, many)) << "a seed replays a run";
}

// Starts the count-up on itself and notes every label it shows with the game time.
struct CountUp final : ComponentOf<CountUp> {
    Ref<Text> label;
    std::vector<std::pair<std::string, float>> shown;
    float finishedAt = -1;
    void Run(int from, int add, int steps) {
        // The coroutine runs on this component, and the callback writes to it when the count ends;
        // until then finishedAt stays at -1.
        StartCoroutine(BaseUtils::Change(from, add, steps, label, [this] { finishedAt = world().time.time(); }));
    }
    void LateUpdate() override {
        // Only a changed text is noted, so each entry holds the time at which its label was first
        // seen.
        if (label && (shown.empty() || shown.back().first != label->text)) shown.emplace_back(label->text, world().time.time());
    }
};

TEST(BaseUtilsCountUp, StepsOfTheAmountSpreadOverASecondAfterATenth) {
    // Adding 10 in 3 steps shows 3 and 6, and the last step lands on the full 10. The first change
    // comes after 0.1 s and the others a third of a second apart.
    const struct Case {
        int steps;
        std::vector<std::string> labels;
        std::vector<float> at;
    } cases[] = {
        {3, {"0", "3", "6", "10"}, {0, 0.1f, 0.1f + 1 / 3.0f, 0.1f + 2 / 3.0f}},
        {0, {"0", "10"}, {0, 0.1f}},     // no steps: one
        {-2, {"0", "10"}, {0, 0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        World world({.echoLog = false});
        GameObject* go = world.CreateGameObject("counter");
        CountUp* counter = go->AddComponent<CountUp>();
        counter->label = world.CreateGameObject("label", go->transform())->AddComponent<Text>();
        counter->label->text = "0";
        counter->Run(0, 10, c.steps);
        world.RunFor(1.5, 0.001);   // fine frames: each wait resumes within one
        ASSERT_EQ(counter->shown.size(), c.labels.size());
        for (size_t i = 0; i < c.labels.size(); ++i) {
            EXPECT_EQ(counter->shown[i].first, c.labels[i]);
            EXPECT_NEAR(counter->shown[i].second, c.at[i], 0.005f) << c.labels[i];
        }
        // The wait after the last label counts too: 0.1 s plus a full second, whatever the number
        // of steps.
        EXPECT_NEAR(counter->finishedAt, 1.1f, 0.005f);
    }
}

TEST(BaseUtilsScene, DropSpotsMissTheLayerAndGiveUpOnThePlacement) {
    World world({.echoLog = false});
    constexpr int ob = 9;
    GameObject* spot = world.CreateGameObject("spot");
    spot->transform()->SetPosition(Vector3(10, 1, -5));
    for (int i = 0; i < 50; ++i) {
        // A free spot is drawn within 2 units of the placement on x and z, and lies 0.25 above its
        // height of 1.
        const Vector3 p = BaseUtils::GetMoneyDownPos(spot->transform(), 2, Physics::LayerBit(ob));
        EXPECT_LE(std::abs(p.x - 10), 2);
        EXPECT_LE(std::abs(p.z + 5), 2);
        EXPECT_FLOAT_EQ(p.y, 1.25f);
    }
    // A box of another layer does not count; one of "Ob" over the whole area leaves the placement.
    GameObject* roof = world.CreateGameObject("roof");
    // The box reaches 10 units each way from the placement, so it covers any spot the range of 2
    // can give.
    roof->transform()->SetPosition(Vector3(10, 1, -5));
    roof->AddComponent<BoxCollider>()->SetSize(Vector3(20, 2, 20));
    Vector3 p = BaseUtils::GetMoneyDownPos(spot->transform(), 2, Physics::LayerBit(ob));
    EXPECT_FLOAT_EQ(p.y, 1.25f);
    // With the box on the searched layer no spot is free. The height of 1 instead of 1.25 shows
    // that the placement itself came back.
    roof->SetLayer(ob);
    p = BaseUtils::GetMoneyDownPos(spot->transform(), 2, Physics::LayerBit(ob));
    EXPECT_EQ(p, Vector3(10, 1, -5));

    // Animation lengths by clip name.
    auto controller = std::make_shared<AnimatorController>();
    controller->parameter = "Player";
    // Clip lengths are in microseconds: the 600'000 of Attack reads back as 0.6 s. An unknown clip
    // or a null animator gives 0.
    controller->states.push_back({0, {"Idle", 500'000, true, {}}});
    controller->states.push_back({2, {"Attack", 600'000, false, {}}});
    Animator* animator = spot->AddComponent<Animator>();
    animator->SetController(controller);
    EXPECT_FLOAT_EQ(BaseUtils::GetAnimationLengthByName(animator, "Attack"), 0.6f);
    EXPECT_FLOAT_EQ(BaseUtils::GetAnimationLengthByName(animator, "Run"), 0);
    EXPECT_FLOAT_EQ(BaseUtils::GetAnimationLengthByName(nullptr, "Attack"), 0);

    BaseUtils::StopGame(world);
    EXPECT_EQ(world.time.timeScale, 0);
    BaseUtils::StartGame(world);
    EXPECT_EQ(world.time.timeScale, 1);
}

struct UiToolsTest : ::testing::Test {
    World world{{.echoLog = false}};
    Canvas* canvas = nullptr;
    UiToolsTest() {
        // Screen and reference resolution are equal, so one canvas unit is one pixel.
        world.Get<Screen>().SetSize(1080, 1920);
        RectTransform* rt = RectTransform::Create(world, "Canvas");
        canvas = rt->gameObject()->AddComponent<Canvas>();
        canvas->referenceResolution = {1080, 1920};
        canvas->Refresh();
    }
    RectTransform* Box(const std::string& name, Transform* parent, Vector2 size) {
        RectTransform* rt = RectTransform::Create(world, name, parent);
        rt->SetSizeDelta(size);
        return rt;
    }
    // A 400 x 300 view at the screen's centre over a list of rows 100 high, topmost first.
    ScrollRect* List(int rows, std::vector<RectTransform*>& items) {
        RectTransform* view = Box("view", canvas->transform(), Vector2(400, 300));
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<RectMask2D>();
        ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
        RectTransform* content = Box("content", view->transform(), Vector2(0, 0));
        // Anchored and pivoted at the top edge, so the list hangs down from the top of the view.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->gameObject()->AddComponent<VerticalLayoutGroup>();
        for (int i = 0; i < rows; ++i) items.push_back(Box("row" + std::to_string(i), content->transform(), Vector2(400, 100)));
        // Lays the rows out at once, so that their positions are valid before any frame has run.
        content->GetComponent<VerticalLayoutGroup>()->Layout();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->viewport = view;
        return scroll;
    }
};

TEST_F(UiToolsTest, NevigateBringsARowIntoViewAndLeavesAListThatFits) {
    std::vector<RectTransform*> items;
    // Ten rows make 1000 units in a view of 300, so the list can scroll by 700. Row 8 has its
    // centre 850 down and comes into view from a scroll of 550, a normalized position of about
    // 0.21.
    ScrollRect* scroll = List(10, items);
    ASSERT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "the top shows";
    RectTransform* view = scroll->viewport;
    BaseUtils::Nevigate(items[8], scroll, view, scroll->content);
    world.RunFor(0.9);
    const Rect shown = RectTransformUtility::ScreenRect(*view);
    const Vector2 row = RectTransformUtility::ScreenCenter(*items[8]);
    EXPECT_TRUE(shown.Contains(row)) << "row 8 at " << row.y << ", view " << shown.y << " to " << shown.yMax();
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.3f);

}

TEST_F(UiToolsTest, NevigateOnAListThatFitsItsViewChangesNothing) {
    std::vector<RectTransform*> items;
    // Two rows take 200 of the view's 300, leaving no scroll range to divide by; the NaN check
    // below guards against that division.
    ScrollRect* scroll = List(2, items);
    const Vector2 before = scroll->normalizedPosition();
    const Vector3 rowAt = items[1]->transform()->position();
    BaseUtils::Nevigate(items[1], scroll, scroll->viewport, scroll->content);
    world.RunFor(0.9);
    EXPECT_EQ(scroll->normalizedPosition(), before);
    EXPECT_EQ(items[1]->transform()->position(), rowAt);
    EXPECT_FALSE(std::isnan(items[1]->transform()->position().y));
}

TEST_F(UiToolsTest, PointerHitsAndWorldPointsOnTheScreen) {
    RectTransform* button = Box("button", canvas->transform(), Vector2(200, 100));
    button->gameObject()->AddComponent<Image>();
    EventSystem& events = world.Get<EventSystem>();
    // The button is centred on the screen and spans 440 to 640 by 910 to 1010, so this point hits
    // it and (50, 50) misses.
    events.PointerDown({540, 960});
    EXPECT_TRUE(BaseUtils::IsPointerOverGameObject(world));
    events.PointerMove({50, 50});
    EXPECT_FALSE(BaseUtils::IsPointerOverGameObject(world));
    events.PointerUp({50, 50});

    GameObject* eye = world.CreateGameObject("Main Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>()->fieldOfView = 90;
    // An untagged second camera, set aside at x = 50: using it instead of the tagged one would
    // move the projected points off the centre line.
    world.CreateGameObject("Other Camera")->AddComponent<Camera>()->transform()->SetPosition(Vector3(50, 0, 0));
    RectTransform* ui = canvas->rectTransform();
    EXPECT_EQ(BaseUtils::WoldToUiPos(Vector3(0, 0, 10), ui), Vector2(0));
    // With a 90-degree lens a point as far up as ahead sits at the top edge: half the canvas up.
    const Vector2 up = BaseUtils::WoldToUiPos(Vector3(0, 10, 10), ui);
    EXPECT_NEAR(up.y, 960, 0.01f);
    EXPECT_NEAR(up.x, 0, 0.01f);
    const Vector2 local = BaseUtils::WorldToCanvasPoint(canvas, Vector3(0, 10, 10));
    EXPECT_NEAR(local.y, 960, 0.01f) << "local to the canvas, whose pivot is its centre";
}

TEST(BaseUtilsButtons, ResetLeavesOnlyTheNewAction) {
    World world({.echoLog = false});
    Button* button = RectTransform::Create(world, "b")->gameObject()->AddComponent<Button>();
    int old = 0, fresh = 0;
    button->onClick.AddListener([&] { ++old; });
    button->onClick.AddListener([&] { ++old; });
    // Both earlier listeners must go, and the new one must run exactly once per click.
    BaseUtils::ResetBtnClickListener(button->onClick, [&] { ++fresh; });
    button->onClick.Invoke();
    EXPECT_EQ(old, 0);
    EXPECT_EQ(fresh, 1);
}

}  // namespace
