/*
 * Checks the list of daily missions through the HUD: progress, skipping by an ad, collecting a
 * reward and the reset on a new day. A test first writes counters and claim marks to the
 * preferences, then starts the game, because the sign-in check at the start decides whether they
 * survive. StartToday makes that check find today's claim, and OpenMissions then brings up the
 * rows. Results are read from the rows' texts, controls and order, and from the save, which holds
 * the rewards and the number of missions collected.
 */
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "tests/game/meta/MetaFixture.h"

namespace {

// Rows are named 1 to 4, while Keys::Daily and dailyReward count from 0: row 4 goes with Daily(3)
// and dailyReward[3].
const std::string rows = "Canvas/mission/list/Content/";

struct MissionTest : MetaFixture {
    // Counters and marks as the day left them, then the claimed sign-in keeps the day.
    void StartToday() {
        world.prefs.SetInt(Keys::SignNum, 1);
        // The date is written in the culture's own format because the sign-in check reads it back
        // with the same culture. A text it cannot read would count as no claim and reset the
        // counters set by the test.
        world.prefs.SetString(Keys::SignData, culture().FormatDateTime(clock().Now()));
        Start();
        ASSERT_TRUE(signIn()->isSameDay) << "no new-day reset";
    }
    void OpenMissions() {
        Press("Canvas/task");
        Seconds(0.6);
    }
    std::string Row(int number) const { return rows + std::to_string(number); }
    MissionManager* Mission(int number) const { return At<MissionManager>(Row(number)); }
    int Place(int number) const { return At(Row(number))->transform()->GetSiblingIndex(); }
    // skip, get, mask
    std::string Controls(int number) const {
        // "100" means that only the skip button shows. A row inside a closed panel reads "000" as
        // well, so the list has to be open before this says anything about a row.
        std::string out;
        for (const char* part : {"Skip", "GetCoin", "mask"}) out += Shown(Row(number) + "/" + part) ? "1" : "0";
        return out;
    }
};

TEST_F(MissionTest, RowsShowTheStoredProgressAndTheirControls) {
    world.prefs.SetInt(Keys::Object, 25);                 // raised on after the claim
    world.prefs.SetString(Keys::Daily(0), "true");
    world.prefs.SetInt(Keys::Random, 1);
    world.prefs.SetInt(Keys::BlindBox, 5);
    StartToday();
    OpenMissions();

    // The text shows the raw count, while the bar stops at full although 25 / 20 is 1.25.
    EXPECT_EQ(Text(Row(1) + "/progress"), "25/20");
    EXPECT_FLOAT_EQ(At<Image>(Row(1) + "/progressImg")->fillAmount(), 1);
    EXPECT_EQ(Controls(1), "001") << "collected: the done overlay";
    EXPECT_EQ(Text(Row(2) + "/progress"), "1/3");
    EXPECT_NEAR(At<Image>(Row(2) + "/progressImg")->fillAmount(), 1.0f / 3, 1e-6f);
    EXPECT_EQ(Controls(2), "100") << "in progress: skip";
    EXPECT_EQ(Controls(3), "010") << "goal met: collect";
    EXPECT_EQ(Controls(4), "000") << "the ad row is never skipped by an ad";
    EXPECT_EQ(Text(Row(4) + "/taskText"), "Watch 10 ads");
    EXPECT_EQ(Text(Row(4) + "/rewardNum"), "x" + std::to_string(data()->dailyReward[3]));
    EXPECT_EQ(Place(3), 0) << "ready rows come first";
    EXPECT_EQ(Place(1), 3) << "collected rows go last";
    // The list stacks them in that order.
    EXPECT_GT(At(Row(3))->transform()->position().y, At(Row(2))->transform()->position().y);
    Frames(1);
    EXPECT_GT(At(Row(4))->transform()->position().y, At(Row(1))->transform()->position().y);
}

TEST_F(MissionTest, SkippingTheBlindBoxMissionBringsItToItsGoalAndCountsTheAd) {
    world.prefs.SetInt(Keys::BlindBox, 2);
    world.prefs.SetInt(Keys::Advertise, 3);
    StartToday();
    OpenMissions();
    ASSERT_EQ(Controls(3), "100");

    Press(Row(3) + "/Skip");
    EXPECT_EQ(CountOf("Click"), 2) << "the entry and the skip";
    ASSERT_NE(data()->button, nullptr);
    EXPECT_EQ(data()->button->parent()->GetComponent<MissionManager>(), Mission(3))
        << "the router finds the row as the pressed button's parent";
    // The press only records the button. The test then runs the reward itself, along the same way
    // from button to row.
    data()->button->parent()->GetComponent<MissionManager>()->SkipAd();   // the reward, as the router runs it

    EXPECT_EQ(Pref(Keys::BlindBox), 5);
    EXPECT_EQ(Pref(Keys::Advertise), 4);
    EXPECT_EQ(Text(Row(3) + "/progress"), "5/5");
    EXPECT_EQ(Controls(3), "010") << "the skip does not pay: it makes the row ready";
    EXPECT_EQ(Place(3), 0);
    EXPECT_EQ(Text(Row(4) + "/progress"), "4/10") << "the ad row refreshed";
    EXPECT_TRUE(Shown("Canvas/task/taskPoint"));
}

TEST_F(MissionTest, CollectingPaysOnceMovesTheRowLastAndTheFourthHidesTheEntry) {
    for (int row = 0; row < 3; ++row) world.prefs.SetString(Keys::Daily(row), "true");
    // The stored number has to agree with the three marks above, since the fourth claim raises it
    // to 4 and that hides the entry.
    world.save.Save(Keys::MissionNum, 3);
    world.prefs.SetInt(Keys::Advertise, 10);
    StartToday();
    OpenMissions();
    const int energy = save()->energy;

    Press(Row(4) + "/GetCoin");
    EXPECT_EQ(save()->energy, energy + data()->dailyReward[3]);
    EXPECT_EQ(save()->missionNum, 4) << "reloaded by the payment";
    EXPECT_EQ(world.prefs.GetString(Keys::Daily(3)), "true");
    EXPECT_EQ(Controls(4), "001");
    EXPECT_EQ(Place(4), 3);
    EXPECT_FALSE(Shown("Canvas/task")) << "all four collected";
    EXPECT_FALSE(Shown("Canvas/task/taskPoint"));
    EXPECT_EQ(CountOf("getCoin"), 1);

    // Called directly because the collect button is hidden by now. The claim mark has to stop a
    // second payment.
    Mission(4)->GetCoin();
    EXPECT_EQ(save()->energy, energy + data()->dailyReward[3]) << "once a day";
    EXPECT_EQ(world.save.Load(Keys::MissionNum, -1), 4);
}

TEST_F(MissionTest, TheRedDotStaysWhileAnotherGoalIsMetAndGoesWithTheLast) {
    world.prefs.SetInt(Keys::Object, 20);
    world.prefs.SetInt(Keys::Random, 3);
    StartToday();
    // The counters were written to the store and not raised in play, so the dot is switched on by
    // hand to give the claims something to clear.
    ui()->taskPoint->SetActive(true);
    OpenMissions();
    const int money = save()->money, gear = save()->gear;

    Press(Row(1) + "/GetCoin");
    EXPECT_EQ(save()->money, money + data()->dailyReward[0]);
    // The message counts from 0: its mission 1 is row 2, whose 3 of 3 is still uncollected.
    EXPECT_TRUE(Shown("Canvas/task/taskPoint")) << "mission 1 can still be collected";
    Press(Row(2) + "/GetCoin");
    EXPECT_EQ(save()->gear, gear + data()->dailyReward[1]);
    EXPECT_FALSE(Shown("Canvas/task/taskPoint"));
    EXPECT_TRUE(Shown("Canvas/task")) << "two of four";
}

TEST_F(MissionTest, ANewDayResetsEveryRow) {
    world.prefs.SetInt(Keys::Object, 25);
    world.prefs.SetString(Keys::Daily(0), "true");
    world.prefs.SetInt(Keys::SignNum, 1);
    world.prefs.SetString(Keys::SignData, culture().FormatDateTime(clock().Now().AddSeconds(-86400)));
    Start();
    // The new day's panel is open. Claiming closes it, and the wait lets it go before the task
    // entry is pressed, which must be uncovered.
    Press("Canvas/sign/SignBtnOnClick");
    Seconds(0.6);
    OpenMissions();
    EXPECT_EQ(Text(Row(1) + "/progress"), "0/20");
    EXPECT_EQ(Controls(1), "100");
}

}  // namespace
