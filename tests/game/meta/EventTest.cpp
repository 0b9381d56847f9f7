// Random events in the booted game: the strip of buttons, the window, the three events with
// their countdowns in real time, the gift worked out in whole numbers, and the daily counters.
// The ads network has no fill, so the trigger starts the event at once.

#include "content/FieldBinding.h"
#include "game/meta/EventBtn.h"
#include "game/meta/EventManager.h"
#include "platform/store/PreferenceStore.h"
#include "tests/support/BootedGame.h"

#include <limits>
#include <map>

namespace {

using Event = EventManager::EventType;

struct EventTest : ::testing::Test, BootedGame {
    EventTest() {
        BootWith(AdsMode::NoFill);
        StartPlay();
    }
    EventManager* Events() const { return EventManager::Instance(world); }
    std::string TextAt(const std::string& path) { return Find(path)->GetComponent<Text>()->text; }
    int Buttons() const { return int(Events()->eventBtnList.size()); }
    size_t ObjectCountNow() const { return world.ObjectCount(); }
    // The 0.3 s between opening and click count in the time sums of the countdown tests. A failed
    // ASSERT in here leaves only this helper; the test body runs on.
    void Trigger(Event type) {
        Events()->ShowEventPanel(type);
        Seconds(0.3);
        ASSERT_TRUE(Click("Canvas/eventWindow/EventTriggerBtnOnclick"));
    }
};

TEST_F(EventTest, TheHudGivesEveryPieceTheManagerNeeds) {
    EXPECT_TRUE(FieldBinding::EmptyRefs(*Events()).empty()) << ::testing::PrintToString(FieldBinding::EmptyRefs(*Events()));
    EXPECT_FALSE(Find("Canvas/eventWindow")->activeSelf()) << "the window starts closed";
    EXPECT_FALSE(Find("Canvas/accelerateCountdownImg")->activeSelf());
    EXPECT_FALSE(Find("Canvas/doubleCountdownImg")->activeSelf());
}

TEST_F(EventTest, TheStripHoldsThreeButtonsAtMostAndATapMakesRoomForTheNext) {
    Seconds(95);  // at least three spawns, 15 to 30 s apart
    ASSERT_EQ(Buttons(), 3);
    EXPECT_TRUE(Events()->idleEventTypeList.empty()) << "each type on one button";
    Seconds(60);
    EXPECT_EQ(Buttons(), 3) << "the timer fires on, adding nothing";
    const size_t made = ObjectCountNow();

    // The type is read before the tap, since a button taken off the strip may be handed out again
    // with another one. The pointer stays usable afterwards because buttons are kept for reuse.
    EventBtn* first = Events()->eventBtnList.front().Get();
    const Event type = first->thisEventType;
    ASSERT_TRUE(Click(first->gameObject()));
    Frame();
    EXPECT_EQ(Buttons(), 2);
    EXPECT_EQ(Events()->curEventType, type);
    EXPECT_EQ(Events()->idleEventTypeList, std::vector<Event>{type}) << "free again while its window is open";
    EXPECT_TRUE(Find("Canvas/eventWindow")->activeSelf());
    EXPECT_FALSE(Click(first->gameObject())) << "gone from the strip";
    // The longest gap between spawns is 30 s, so 31 s hold at least one completion of the timer,
    // and the single idle type allows just one new button.
    Seconds(31);
    EXPECT_EQ(Buttons(), 3) << "the next completion of the timer fills the gap";
    EXPECT_EQ(ObjectCountNow(), made) << "buttons are reused, not made anew";
}

TEST_F(EventTest, ASpawnIsAGiftFourTimesInFiveAndEachOtherEventOneInTen) {
    std::map<Event, int> spawned;
    // With 6000 draws the standard deviation of a share is about 0.005 at 0.8 and 0.004 at 0.1.
    // The tolerances are therefore nearly four deviations wide, and a fair draw rarely fails.
    const int spawns = 6000;
    for (int i = 0; i < spawns; ++i) {
        Events()->CreateEvent();
        EventBtn* made = Events()->eventBtnList.back().Get();
        ++spawned[made->thisEventType];
        ASSERT_TRUE(Events()->ReturnEventBtn(made));
    }
    EXPECT_NEAR(spawned[Event::GetCoin] / double(spawns), 0.8, 0.02);
    EXPECT_NEAR(spawned[Event::Accelerate] / double(spawns), 0.1, 0.015);
    EXPECT_NEAR(spawned[Event::Double] / double(spawns), 0.1, 0.015);
}

TEST_F(EventTest, TheGiftIsTheMoneyTimesADrawRoundedDownInWholeNumbers) {
    struct Case {
        int money;
        float r;
        int64_t gift;
    };
    // Zero money gets a fixed 100 whatever the draw. 3 x 0.7 = 2.1 gives 2 and -3 x 0.5 = -1.5
    // gives -2, so rounding goes down and not towards zero. The largest int times 1.5 is
    // 3221225470.5: the result needs 64 bits, and a float could not hold 3221225470 exactly.
    const Case cases[] = {
        {0, 1.3f, 100},          {1000, 0.5f, 500},     {1000, 1.5f, 1500},   {3, 0.7f, 2},
        {999, 1.234567f, 1233},  {-3, 0.5f, -2},        {std::numeric_limits<int>::max(), 1.5f, 3221225470},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EventManager::InvestorMoney(c.money, c.r), c.gift) << c.money << " x " << c.r;

    for (const int money : {0, 1000}) {
        SetHeld(Keys::Money, money);
        for (int i = 0; i < 200; ++i) {
            Events()->ShowEventPanel(Event::GetCoin);
            const int64_t gift = Events()->investorMoney;
            if (money == 0) EXPECT_EQ(gift, 100);
            else EXPECT_TRUE(gift >= 500 && gift <= 1500) << gift;
            EXPECT_EQ(TextAt("Canvas/eventWindow/eventRewardText"), "Get " + std::to_string(gift) + " gold coins");
        }
    }
}

TEST_F(EventTest, TheGiftIsPaidAsMoneyAndHeldAtTheLargestAmount) {
    SetHeld(Keys::Money, 1000);
    Trigger(Event::GetCoin);
    const int64_t gift = Events()->investorMoney;
    EXPECT_EQ(Held(Keys::Money), 1000 + gift);

    SetHeld(Keys::Money, 0);
    // The field is set by hand and the payment called directly: 0 + 5 billion lies past the
    // largest int, 2147483647, and has to stop there instead of wrapping.
    Events()->investorMoney = 5'000'000'000;  // from money above 1.43 billion
    Events()->GetCoinEvent();
    EXPECT_EQ(Held(Keys::Money), std::numeric_limits<int>::max());
}

TEST_F(EventTest, TheSpeedUpRuns30SecondsOfRealTimeAndARestartBeginsItAgain) {
    Trigger(Event::Accelerate);
    EXPECT_TRUE(Events()->isMagicHourglass);
    EXPECT_EQ(world.time.timeScale, 1.5f);
    Frame();
    EXPECT_TRUE(Find("Canvas/accelerateCountdownImg")->activeSelf());
    // One frame after the start 30 - 1/60 s remain, and the text drops the fraction. Ten seconds
    // later 19.98 s show as 00:19 in the same way.
    EXPECT_EQ(TextAt("Canvas/accelerateCountdownImg/accelerateCountdownText"), "00:29");
    Seconds(10);
    EXPECT_EQ(TextAt("Canvas/accelerateCountdownImg/accelerateCountdownText"), "00:19");
    const float gameBefore = world.time.time();
    Trigger(Event::Accelerate);  // again, while it runs
    Frame();
    EXPECT_EQ(TextAt("Canvas/accelerateCountdownImg/accelerateCountdownText"), "00:29");
    // The restarted countdown is 1/60 + 29.5 = 29.52 s old after this wait. The first one would
    // have ended about 20 s into it and set the scale back to 1.
    Seconds(29.5);
    EXPECT_EQ(world.time.timeScale, 1.5f) << "the first countdown's end was cancelled";
    // gameBefore was read ahead of Trigger, so its 0.3 s and the single frame belong to the sum:
    // 29.82 s x 1.5 = 44.7 s.
    EXPECT_NEAR(world.time.time() - gameBefore, (29.5 + 0.3 + 1.0 / 60) * 1.5, 0.1) << "game time at 1.5 times";
    Seconds(0.6);
    EXPECT_EQ(world.time.timeScale, 1.0f);
    EXPECT_FALSE(Events()->isMagicHourglass);
    EXPECT_FALSE(Find("Canvas/accelerateCountdownImg")->activeSelf());
}

TEST_F(EventTest, DoublingRuns60SecondsOfRealTimeWithoutTouchingTheTimeScale) {
    Trigger(Event::Double);
    Frame();
    EXPECT_TRUE(Events()->isDouble);
    EXPECT_EQ(world.time.timeScale, 1.0f);
    EXPECT_EQ(TextAt("Canvas/doubleCountdownImg/doubleCountdownText"), "00:59");
    world.time.timeScale = 0;  // a paused game does not stop the countdown
    // 59.52 of the 60 s have passed, so the last 0.48 s read 00:00 while doubling is still on. The
    // next 0.6 s go past the end.
    Seconds(59.5);
    EXPECT_TRUE(Events()->isDouble);
    EXPECT_EQ(TextAt("Canvas/doubleCountdownImg/doubleCountdownText"), "00:00");
    Seconds(0.6);
    EXPECT_FALSE(Events()->isDouble);
    EXPECT_FALSE(Find("Canvas/doubleCountdownImg")->activeSelf());
}

TEST_F(EventTest, EachEventTakenCountsAnAdAndAnEventOnce) {
    // Both counters start one short of their goals, 3 events and 10 ads, so a single event meets
    // both and lights the task point.
    world.prefs.SetInt(Keys::Random, 2);
    world.prefs.SetInt(Keys::Advertise, 9);
    Trigger(Event::Double);
    EXPECT_EQ(Pref(Keys::Random), 3);
    EXPECT_EQ(Pref(Keys::Advertise), 10);
    EXPECT_TRUE(TaskPointShown());
    Trigger(Event::Double);
    EXPECT_EQ(Pref(Keys::Random), 3) << "held at its goal until claimed";
    EXPECT_EQ(Pref(Keys::Advertise), 10);

    // The daily keys count from 0: 1 belongs to the event counter and 3 to the ad counter. Both
    // marks are needed to release both counters.
    world.prefs.SetString(Keys::Daily(1), Keys::MissionClaimed);
    world.prefs.SetString(Keys::Daily(3), Keys::MissionClaimed);
    Trigger(Event::Double);
    ASSERT_TRUE(Click("Canvas/eventWindow/EventTriggerBtnOnclick"));  // again, as the window closes
    EXPECT_EQ(Pref(Keys::Random), 4) << "claimed: it runs on, once for the one opening";
    EXPECT_EQ(Pref(Keys::Advertise), 11);
    Seconds(0.3);
    EXPECT_FALSE(Find("Canvas/eventWindow")->activeSelf());
}

TEST_F(EventTest, AWindowReopenedWhileClosingStaysOpen) {
    Events()->ShowEventPanel(Event::Accelerate);
    Seconds(0.3);
    ASSERT_TRUE(Click("Canvas/eventWindow/EventCloseBtnOnclick"));
    Frames(2);
    Events()->ShowEventPanel(Event::Double);
    // A close is over within 0.3 s, so if the first one were still running, its end would have
    // hidden the window by now.
    Seconds(0.5);
    GameObject* window = Find("Canvas/eventWindow");
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(window->transform()->localScale(), Vector3(1));
    EXPECT_EQ(TextAt("Canvas/eventWindow/eventRewardTitleText"), "System failure!");
}

}  // namespace
