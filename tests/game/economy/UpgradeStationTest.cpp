// The weapon stations as the hero pays them: timed runs, labels, the level-up and the pickup's flight.

#include "platform/anim/Animator.h"
#include "tests/game/economy/StationFixture.h"

namespace {

using UpgradeStationTest = StationFixture;

// Follows one run from start to end. 200 owed over 30 steps is 200 / 30 = 6 a step in whole
// numbers, so 29 steps take 174 and the last takes the 26 still owed. The level-up and the pickup
// follow in the same world, so the later checks depend on the state this payment leaves.
TEST_F(UpgradeStationTest, OwingTwoHundredWithAThousandPaysInThirtyStepsThenLevelsUpAndThePickupFlies) {
    Launch();
    EXPECT_EQ(Arms().lv2Text.at(0)->text, "0/200");
    // The station shows the level on offer, one above the saved one: level 1 saved gives LV2.
    // Sprites are indexed by level - 1, so LV2 uses entry 1.
    EXPECT_EQ(Arms().lvText->text, "LV2");
    EXPECT_EQ(Arms().lvImg->sprite, UIManager::Instance(*world)->armsSp.at(1));
    Hold(ResourceType::Money, 1000);
    // Called just to empty the list, so that the count of 30 below takes in nothing the launch
    // played.
    SoundsSinceLastAsked();

    StepOn(armsX);
    Changes<std::string> label;
    Changes<int> money;
    bool effectSeen = false;
    // Samples the label, the Money and the effect while the run goes on, since the end state alone
    // could not show the single steps. See has to drop repeats for the exact list comparisons
    // below to hold.
    Run(1.8, [&] {
        label.See(Arms().lv2Text.at(0)->text);
        money.See(Held(ResourceType::Money));
        effectSeen = effectSeen || EffectShown(0);
    });
    std::vector<std::string> labels;
    for (int paid = 6; paid <= 174; paid += 6) labels.push_back(std::to_string(paid) + "/200");
    labels.push_back("200/200");
    // Stops here if too little was recorded: front() and begin() + 1 on an empty vector would be
    // undefined.
    ASSERT_GE(label.values.size(), 2u);
    EXPECT_EQ(label.values.front(), "0/200");
    EXPECT_EQ(std::vector<std::string>(label.values.begin() + 1, label.values.end()), labels);
    std::vector<int> steps, expected(29, 6);
    expected.push_back(26);
    for (size_t i = 1; i < money.values.size(); ++i) steps.push_back(money.values[i - 1] - money.values[i]);
    EXPECT_EQ(steps, expected) << "29 steps of 6 and a last one of 26";
    EXPECT_EQ(Held(ResourceType::Money), 800);
    EXPECT_TRUE(effectSeen);
    EXPECT_FALSE(EffectShown(0)) << "hidden when the run ends";
    const std::vector<std::string> sounds = SoundsSinceLastAsked();
    EXPECT_EQ(Count(sounds, "Drift"), 30);

    // The level-up: saved, on the badge, the station set up for level 3, its pad away while the pickup flies.
    EXPECT_EQ(Stored(Keys::ArmsLevel), 2);
    EXPECT_EQ(Save::Instance(*world)->armsLevel, 2);
    EXPECT_EQ(UIManager::Instance(*world)->armsLevel->text, "LV2");
    EXPECT_EQ(UIManager::Instance(*world)->arms->sprite, UIManager::Instance(*world)->armsSp.at(1));
    EXPECT_EQ(Arms().lvText->text, "LV3");
    EXPECT_EQ(Arms().lv3Text.at(0)->text, "0/500");
    EXPECT_EQ(Arms().lv3Text.at(1)->text, "0/100");
    EXPECT_TRUE(Arms().lv.at(1)->activeSelf());
    EXPECT_FALSE(Arms().lv.at(0)->activeSelf());
    EXPECT_EQ(Arms().currentlyCost1, 0);
    EXPECT_EQ(Stored(Keys::ArmsPaid[0]), 0) << "what was paid for the bought level is cleared";
    EXPECT_FALSE(Arms().upgrade->activeSelf());
    // Pickup indexes start at level 2, so entry 0 is the level 2 weapon. The hero's own list
    // starts at level 1 and has the same weapon at entry 1.
    GameObject* pickup = Arms().arms.at(0).Get();
    ASSERT_TRUE(pickup->activeSelf());
    EXPECT_NE(pickup->transform()->parent(), Arms().transform()) << "beside the station, not inside it";
    EXPECT_EQ(Count(sounds, "Show"), 1) << "the pickup starts its flight on its first frame";

    StepOff();
    Run(1.6);
    EXPECT_FALSE(pickup->activeSelf());
    EXPECT_EQ(Count(SoundsSinceLastAsked(), "LevelUp"), 1);
    EXPECT_TRUE(Hero().arms.at(1)->activeSelf()) << "the level-2 weapon";
    EXPECT_TRUE(Hero().right->activeSelf());
    EXPECT_EQ(Hero().GetComponent<Animator>()->GetInteger("Player"), 4);
    EXPECT_TRUE(Arms().upgrade->activeSelf());
    Run(1);
    EXPECT_NEAR(Arms().upgrade->transform()->localScale().x, 12, 1e-4);
}

// A world with no HUD (a tool's, a test's) still pays a station from what the hero holds.
TEST_F(UpgradeStationTest, WithoutAHudAStationStillTakesWhatIsHeldAndLevelsUp) {
    // Has to come before Launch, which builds the world the station runs in.
    withHud = false;
    Launch();
    ASSERT_EQ(UIManager::Instance(*world), nullptr);
    Hold(ResourceType::Money, 1000);
    StepOn(armsX);
    Run(1.8);
    EXPECT_EQ(Stored(Keys::Money), 800);
    EXPECT_EQ(Save::Instance(*world)->money, 800);
    EXPECT_EQ(Stored(Keys::ArmsLevel), 2);
    EXPECT_EQ(Save::Instance(*world)->armsLevel, 2);
    EXPECT_EQ(Arms().lvText->text, "LV3");
}

// What one contact pays, step by step, for a held amount and what is owed.
TEST_F(UpgradeStationTest, ARunMovesWhatIsHeldOrOwedInAtMostThirtySteps) {
    struct Case {
        int level;
        int held;                     // of Money, YellowOre and RedOre
        std::vector<int> steps;       // Money taken per step
        std::string label;            // slot 1's label after the run
        int savedLevel;               // after the run
    };
    // What moves is the smaller of held and owed, split by 30 in whole numbers but never under 1 a
    // step. Level 4 owes 1200 and holds 5000: 30 steps of 40 with nothing over. Holding 7 against
    // 200, 7 / 30 is 0, so it goes in seven steps of 1. Holding 0 starts no run.
    const Case cases[] = {
        {4, 5000, std::vector<int>(30, 40), "1200/1200", 5},
        {1, 7, std::vector<int>(7, 1), "7/200", 1},
        {1, 0, {}, "0/200", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " holding " + std::to_string(c.held));
        world.reset();
        Store(Keys::ArmsLevel, c.level);
        // The case holding 7 leaves 7 stored as paid; carried over, the last case would read 7/200
        // instead of 0/200.
        Store(Keys::ArmsPaid[0], 0);  // the case before may have paid some
        Launch();
        // Level 4 asks for the ores too, so all three get the amount; with Money alone the first
        // case could not reach level 5.
        for (ResourceType type : {ResourceType::Money, ResourceType::YellowOre, ResourceType::RedOre}) Hold(type, c.held);
        Text* label = (c.level == 1 ? Arms().lv2Text : Arms().lv5Text).at(0).Get();
        std::string last;
        Changes<int> money;
        StepOn(armsX);
        Run(1.8, [&] {
            money.See(Held(ResourceType::Money));
            // Level 5 hides the station, so reading stops there and last keeps the final text seen
            // before.
            if (Arms().isActiveAndEnabled()) last = label->text;
        });
        std::vector<int> steps;
        for (size_t i = 1; i < money.values.size(); ++i) steps.push_back(money.values[i - 1] - money.values[i]);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(Save::Instance(*world)->armsLevel, c.savedLevel);
        if (c.savedLevel == c.level) {
            EXPECT_EQ(last, c.label);
        }
        if (c.held == 0) {
            EXPECT_FALSE(EffectShown(0)) << "no run, no effect";
        }
    }
}

// Holding 7 against 200 leaves 193 owed. The relaunch reads the same count back, and 500 - 193 =
// 307 is left at the end. Starting the slot over would leave 300 and charge the first 7 twice.
TEST_F(UpgradeStationTest, AShortPaymentResumesAtTheNextContactAndAcrossARelaunch) {
    Launch();
    Hold(ResourceType::Money, 7);
    StepOn(armsX);
    Run(1.8);
    EXPECT_EQ(Arms().lv2Text.at(0)->text, "7/200");
    EXPECT_EQ(Arms().requiredCost1, 193);
    EXPECT_EQ(Arms().currentlyCost1, 7);
    EXPECT_EQ(Save::Instance(*world)->armsLevel, 1);
    StepOff();
    Run(0.5);

    Launch();  // the spent Money stays spent, and so does what it paid
    EXPECT_EQ(Held(ResourceType::Money), 0);
    EXPECT_EQ(Arms().lv2Text.at(0)->text, "7/200");
    EXPECT_EQ(Arms().requiredCost1, 193);
    Hold(ResourceType::Money, 500);
    StepOn(armsX);
    Run(1.8);
    EXPECT_EQ(Save::Instance(*world)->armsLevel, 2);
    EXPECT_EQ(Held(ResourceType::Money), 307) << "193 more, not 200";
}

// Paid in full with no level-up yet: closed during the run's last wait, or a store edited by hand.
TEST_F(UpgradeStationTest, ASlotStoredPaidInFullLevelsUpAtTheNextContact) {
    Store(Keys::ArmsPaid[0], 999);
    Launch();
    EXPECT_EQ(Arms().lv2Text.at(0)->text, "200/200") << "held within the slot's cost";
    EXPECT_TRUE(world->log.Contains("save value ArmsPaid1 = 999 is outside 0 to 200; using 200"));
    // The hero is given no Money and needs none: with nothing owed there is no run to wait for, so
    // the contact levels up within 0.1 s.
    StepOn(armsX);
    Run(0.1);
    EXPECT_EQ(Save::Instance(*world)->armsLevel, 2);
    EXPECT_EQ(Arms().lv3Text.at(0)->text, "0/500");
}

// Level 3 owes 800 Money, 160 YellowOre and 120 RedOre, one run per slot, started in slot order.
// Stepping off therefore stops the RedOre run, the last started, while the other two pay to the
// end: 2000 - 800 = 1200 and 500 - 160 = 340.
TEST_F(UpgradeStationTest, SteppingOffStopsOnlyTheLatestRunAndItsSlotIsNotCountedPaid) {
    Store(Keys::ArmsLevel, 3);
    Launch();
    Hold(ResourceType::Money, 2000);
    Hold(ResourceType::YellowOre, 500);
    Hold(ResourceType::RedOre, 500);
    StepOn(armsX);
    Run(0.5);
    EXPECT_TRUE(EffectShown(0) && EffectShown(1) && EffectShown(2));
    StepOff();
    Run(0.1);
    EXPECT_FALSE(EffectShown(0) || EffectShown(1) || EffectShown(2));
    // The exact count depends on the frame the contact ended, so it is bounded first and then
    // compared with itself after the wait.
    const int redPaid = Arms().currentlyCost3;
    EXPECT_GT(redPaid, 0);
    EXPECT_LT(redPaid, 120);
    Run(1.5);
    EXPECT_EQ(Held(ResourceType::Money), 1200) << "the slot-1 run went on to its end";
    EXPECT_EQ(Held(ResourceType::YellowOre), 340);
    EXPECT_EQ(Arms().currentlyCost3, redPaid) << "the stopped run's slot stays where it was";
    EXPECT_EQ(Arms().lv4Text.at(2)->text, std::to_string(redPaid) + "/120");
    EXPECT_EQ(Save::Instance(*world)->armsLevel, 3) << "no level-up with RedOre unpaid";

    StepOn(armsX);  // only RedOre is owed; its run completes and levels up
    Run(1.8);
    EXPECT_EQ(Held(ResourceType::RedOre), 380);
    EXPECT_EQ(Save::Instance(*world)->armsLevel, 4);
    EXPECT_EQ(Held(ResourceType::Money), 1200) << "slots paid in full are skipped";
}

// Three runs of one contact: the first to end levels up; a run restarted later goes on with the
// new level's slot, counting on from where it stood, as each step looks its slot up afresh.
TEST_F(UpgradeStationTest, ARunStillGoingAtTheLevelUpPaysOnIntoTheNewLevel) {
    Store(Keys::ArmsLevel, 3);
    Launch();
    Hold(ResourceType::Money, 2000);
    Hold(ResourceType::YellowOre, 500);
    Hold(ResourceType::RedOre, 500);
    StepOn(armsX);
    Run(0.5);
    StepOff();
    Run(0.2);
    const int redPaid = Arms().currentlyCost3;
    StepOn(armsX);  // slots 1 and 2 are still paying: only slot 3 starts again
    // 0.5 + 0.2 + 1.1 = 1.8 s since the first contact, time enough for the Money and YellowOre
    // runs, while the restarted RedOre run has had just 1.1 s and is still paying.
    Run(1.1);
    EXPECT_EQ(Save::Instance(*world)->armsLevel, 4) << "the slot-1 run ended first, with every slot flagged";
    EXPECT_EQ(Held(ResourceType::Money), 1200) << "each paid once";
    EXPECT_EQ(Held(ResourceType::YellowOre), 340);
    Run(1);
    // Say the first run paid 48: the second moves the other 72, so 120 leave the hero in all.
    // Level 4's slot asks 200, which leaves 200 - 120 = 80 owed.
    EXPECT_EQ(Held(ResourceType::RedOre), 500 - 120) << "the restarted run moved what was owed then";
    EXPECT_EQ(Arms().currentlyCost3, 120) << "its count went on into level 4's slot 3";
    EXPECT_EQ(Arms().requiredCost3, 80);
    EXPECT_EQ(Arms().lv5Text.at(2)->text, "120/200");
    EXPECT_GT(redPaid, 0);
}

// Level 2 owes 500 Money and 100 YellowOre. Leaving stops the YellowOre run, and the return has to
// restart that one alone; a second Money run would take more than the 500 owed and end below 4500.
TEST_F(UpgradeStationTest, SteppingBackOnDuringARunStartsNoSecondRunForItsSlot) {
    Store(Keys::ArmsLevel, 2);
    Launch();
    Hold(ResourceType::Money, 5000);
    Hold(ResourceType::YellowOre, 1000);
    StepOn(armsX);
    Run(0.5);
    StepOff();  // stops the YellowOre run; the Money run goes on
    Run(0.2);
    StepOn(armsX);
    int lowest = 5000;
    Run(3, [&] { lowest = std::min(lowest, Held(ResourceType::Money)); });
    EXPECT_EQ(Held(ResourceType::Money), 4500) << "500 owed, 500 taken";
    EXPECT_EQ(Held(ResourceType::YellowOre), 900);
    EXPECT_EQ(Save::Instance(*world)->armsLevel, 3);
    EXPECT_EQ(Stored(Keys::ArmsLevel), 3);
}

TEST_F(UpgradeStationTest, TwoStationsAtOnceNeverTakeMoreMoneyThanIsHeld) {
    gunX = 12;  // the two triggers overlap round x = 11
    Launch();
    Hold(ResourceType::Money, 300);
    StepOn(11);
    // Starts at the amount held and keeps the lowest one sampled, so a dip below zero shows even
    // if the final amount is right.
    int lowest = 300;
    Run(2, [&] { lowest = std::min(lowest, Held(ResourceType::Money)); });
    EXPECT_GE(lowest, 0);
    EXPECT_EQ(Held(ResourceType::Money), 0);
    // How the 300 splits between the stations is left open; just the sum is fixed, and each label
    // has to match its own count.
    EXPECT_EQ(Arms().currentlyCost1 + Gun().currentlyCost1, 300) << "what was taken, and no more";
    EXPECT_EQ(Arms().lv2Text.at(0)->text, std::to_string(Arms().currentlyCost1) + "/200");
    EXPECT_EQ(Gun().lv2Text.at(0)->text, std::to_string(Gun().currentlyCost1) + "/200");
    EXPECT_EQ(Save::Instance(*world)->armsLevel, 1) << "a short payment levels nothing up";
    EXPECT_EQ(Save::Instance(*world)->gunLevel, 1);

    StepOff();
    Run(0.2);
    Hold(ResourceType::Money, 1000);
    StepOn(11);
    Run(2);
    EXPECT_EQ(Save::Instance(*world)->armsLevel, 2);
    EXPECT_EQ(Save::Instance(*world)->gunLevel, 2);
    // Each station asks 200, which is 400 together. The first contact paid 300, so 100 more are
    // taken and 1000 - 100 = 900 stay.
    EXPECT_EQ(Held(ResourceType::Money), 900);
}

TEST_F(UpgradeStationTest, TheGunStationLevelsUpWithItsOwnResourcesAndPickup) {
    Store(Keys::GunLevel, 2);
    Launch();
    EXPECT_EQ(Gun().lvText->text, "LV3");
    EXPECT_EQ(Gun().lv3Text.at(1)->text, "0/50");
    Hold(ResourceType::Money, 600);
    Hold(ResourceType::Gear, 50);
    Hold(ResourceType::Energy, 300);
    StepOn(gunX);
    Run(0.5);
    // Effects go by resource, not by slot: the gun station's other two resources show 3 and 4,
    // where the arms station's show 1 and 2.
    EXPECT_TRUE(EffectShown(0) && EffectShown(3) && EffectShown(4));
    Run(1.3);
    EXPECT_EQ(Save::Instance(*world)->gunLevel, 3);
    EXPECT_EQ(UIManager::Instance(*world)->gunLevel->text, "LV3");
    EXPECT_FALSE(Gun().gameObject()->activeSelf()) << "at the top level the station is hidden";
    GameObject* pickup = Gun().gun.at(1).Get();
    // activeInHierarchy also needs every parent active, so this fails if the pickup sits inside
    // the station that was just hidden.
    EXPECT_TRUE(pickup->activeInHierarchy()) << "while the last pickup flies";
    StepOff();
    Run(1.6);
    EXPECT_TRUE(Hero().gun.at(2)->activeSelf());
    EXPECT_TRUE(Hero().left->activeSelf());
    EXPECT_EQ(Hero().GetComponent<Animator>()->GetInteger("Player"), 3);
}

TEST_F(UpgradeStationTest, AtTheTopLevelsTheStationsAreHidden) {
    Store(Keys::ArmsLevel, 5);
    Store(Keys::GunLevel, 3);
    Launch();
    EXPECT_FALSE(Arms().gameObject()->activeSelf());
    // With no further level on offer the labels show the level owned, LV5 and LV3, not one more.
    EXPECT_EQ(Arms().lvText->text, "LV5");
    EXPECT_FALSE(Gun().gameObject()->activeSelf());
    EXPECT_EQ(Gun().lvText->text, "LV3");
}

}  // namespace
