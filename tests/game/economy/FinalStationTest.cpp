// The final station: three large costs paid as at the weapon stations, and the win that lasts.

#include "platform/physics/MeshCollider.h"
#include "platform/store/SaveStore.h"
#include "tests/game/economy/StationFixture.h"

namespace {

using FinalStationTest = StationFixture;

// Turns the balances seen into the amounts paid between them, one fewer than the balances. The
// first balance must be from before any payment, or the first step is lost.
std::vector<int> Steps(const std::vector<int>& amounts) {
    std::vector<int> out;
    for (size_t i = 1; i < amounts.size(); ++i) out.push_back(amounts[i - 1] - amounts[i]);
    return out;
}

// A payment is split into thirty whole steps, and the last also takes the remainder: 5000 / 30 is
// 166 with 20 over, so 29 steps of 166 and one of 186.
std::vector<int> ThirtySteps(int each, int last) {
    std::vector<int> out(29, each);
    out.push_back(last);
    return out;
}

// Counts the log lines that are exactly this text, which the tests take as one per win.
int Wins(const World& world) {
    int n = 0;
    for (const LogLine& line : world.log.Lines()) n += line.text == "成功" ? 1 : 0;
    return n;
}

TEST_F(FinalStationTest, PayingAllThreeWinsForGoodAndTheStationIsFinishedAtEveryLaterStart) {
    Launch();
    EXPECT_EQ(Final().lv3Text.at(0)->text, "0/5000");
    EXPECT_EQ(Final().lv3Text.at(1)->text, "0/500");
    EXPECT_EQ(Final().lv3Text.at(2)->text, "0/2500");
    Hold(ResourceType::Money, 5000);
    Hold(ResourceType::Gear, 500);
    Hold(ResourceType::Energy, 2500);
    StepOn(finalX);
    Changes<int> money, gear, energy;
    // 1.8 s is 108 frames, enough for all three runs to end; the balances are sampled after each
    // one.
    Run(1.8, [&] {
        money.See(Held(ResourceType::Money));
        gear.See(Held(ResourceType::Gear));
        energy.See(Held(ResourceType::Energy));
    });
    EXPECT_EQ(Steps(money.values), ThirtySteps(166, 186));
    EXPECT_EQ(Steps(gear.values), ThirtySteps(16, 36));
    EXPECT_EQ(Steps(energy.values), ThirtySteps(83, 93));
    EXPECT_EQ(Final().lv3Text.at(0)->text, "5000/5000");
    // Three runs of thirty steps, with one sound a step.
    EXPECT_EQ(Count(SoundsSinceLastAsked(), "Drift"), 90);

    EXPECT_TRUE(Save::Instance(*world)->isWin);
    EXPECT_TRUE(world->save.Load(Keys::IsWin, false));
    EXPECT_FALSE(Final().lv.at(0)->activeSelf());
    EXPECT_TRUE(Final().lv.at(1)->activeSelf());
    EXPECT_FALSE(Final().GetComponent<MeshCollider>()->enabled()) << "it can no longer be touched";
    EXPECT_EQ(Wins(*world), 1) << "the first run to end wins; the others find it won";

    // Builds a new world on the same folder, so the finished state can only come from what was
    // stored.
    Launch();
    EXPECT_FALSE(Final().lv.at(0)->activeSelf()) << "finished at once";
    EXPECT_TRUE(Final().lv.at(1)->activeSelf());
    EXPECT_FALSE(Final().GetComponent<MeshCollider>()->enabled());
    Hold(ResourceType::Money, 9000);
    // Discards what was heard so far, so the count below covers only the second visit.
    SoundsSinceLastAsked();
    StepOff();
    Run(0.1);
    StepOn(finalX);
    Run(2);
    EXPECT_EQ(Held(ResourceType::Money), 9000);
    EXPECT_EQ(Count(SoundsSinceLastAsked(), "Drift"), 0);
}

TEST_F(FinalStationTest, AHundredMoneyPaysInThirtyStepsAndWinsNothing) {
    Launch();
    Hold(ResourceType::Money, 100);
    StepOn(finalX);
    Changes<int> money;
    Run(1.8, [&] { money.See(Held(ResourceType::Money)); });
    // 100 / 30 is 3 with 10 over, so the last step is 13. The run is sized by what is held, not by
    // the 5000 asked, which leaves 4900 to pay.
    EXPECT_EQ(Steps(money.values), ThirtySteps(3, 13));
    EXPECT_EQ(Final().lv3Text.at(0)->text, "100/5000");
    EXPECT_EQ(Final().lv3Text.at(1)->text, "0/500");
    EXPECT_EQ(Final().requiredCost1, 4900);
    EXPECT_FALSE(Save::Instance(*world)->isWin);
    EXPECT_EQ(Wins(*world), 0);
}

TEST_F(FinalStationTest, SteppingOffUnpaysTheStoppedSlotSoTheGameIsNotWonWithoutIt) {
    Launch();
    Hold(ResourceType::Money, 5000);
    Hold(ResourceType::Gear, 500);
    Hold(ResourceType::Energy, 2500);
    StepOn(finalX);
    // Thirty frames in, Money and Gear are far enough along to finish without the hero, while
    // Energy is not.
    Run(0.5);
    StepOff();
    Run(1.5);
    EXPECT_EQ(Held(ResourceType::Money), 0);
    EXPECT_EQ(Held(ResourceType::Gear), 0);
    EXPECT_GT(Held(ResourceType::Energy), 0) << "the Energy run was stopped";
    EXPECT_FALSE(Save::Instance(*world)->isWin) << "Money and Gear ended, with Energy not paid";

    // Coming back pays the Energy still owed; Money and Gear are at 0 by now, so their earlier
    // payments must still count.
    StepOn(finalX);
    Run(1.8);
    EXPECT_EQ(Held(ResourceType::Energy), 0);
    EXPECT_TRUE(Save::Instance(*world)->isWin);
    EXPECT_EQ(Wins(*world), 1);
}

}  // namespace
