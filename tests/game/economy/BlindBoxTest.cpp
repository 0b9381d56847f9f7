// Blind boxes in the shipped level: stepping on a pad, buying, the draw, a fresh draw for an
// ad, and the daily counters they raise. The ads network has no fill, so the no-ad mode grants
// the fresh draw at once.

#include "content/Catalog.h"
#include "content/GameTypes.h"
#include "content/LevelLoader.h"
#include "game/economy/BlindBoxControl.h"
#include "game/economy/BlindBoxManager.h"
#include "game/player/PlayerManager.h"
#include "platform/store/PreferenceStore.h"
#include "tests/support/BootedGame.h"

#include <limits>
#include <string>

namespace {

// Each test starts in a booted level with play begun and no ad fill. The helpers reach pads and
// dialogs by their path in the scene, so renaming an object there breaks them.
struct BlindBoxTest : ::testing::Test, BootedGame {
    BlindBoxTest() {
        BootWith(AdsMode::NoFill);
        StartPlay();
    }

    // Returns null when no such pad exists; StepOn uses the result directly and needs a name that
    // does.
    BlindBoxControl* Pad(const std::string& name) {
        GameObject* pad = Find("Level/BlindBoxes/" + name);
        return pad ? pad->GetComponent<BlindBoxControl>() : nullptr;
    }
    void StepOn(const std::string& name) {
        // The hero is placed on the pad, not walked there; the frames that follow notice the
        // contact.
        PlayerManager::Instance(world)->transform()->SetPosition(Pad(name)->transform()->position());
        Seconds(0.6);  // the contact, then the dialog's opening
    }
    // Waits only three frames, enough for the contact to end but not for a dialog to finish
    // closing. Callers that need it closed wait another 0.6 s.
    void StepOff() {
        PlayerManager::Instance(world)->transform()->SetPosition(Vector3(16, 0, -30));
        Frames(3);
    }
    std::string TextAt(const std::string& path) { return Find(path)->GetComponent<Text>()->text; }
    bool Open(const char* dialog) { return Find(std::string("Canvas/") + dialog)->activeSelf(); }
    Button* Yes() { return Find("Canvas/blindBox/Yes")->GetComponent<Button>(); }
    // Drops the label's one leading character before parsing; stoi throws if no number follows.
    int Drawn() { return std::stoi(TextAt("Canvas/blindBoxResult/MessageContent/Content/AddMoney").substr(1)); }
};

TEST_F(BlindBoxTest, BuyingTakesThePriceAndShowsADrawOfHalfToTwiceIt) {
    struct Case {
        int held;
        bool usable;
    };
    // Exactly the price is enough, and one less is not.
    for (const Case& c : {Case{100, true}, Case{99, false}}) {
        SCOPED_TRACE(c.held);
        SetHeld(Keys::Money, c.held);
        // Both cases run in one game, so the counter is compared with its value before this round,
        // not with 0.
        const int bought = Pref(Keys::BlindBox);
        StepOn("MoneyBox");
        ASSERT_TRUE(Open("blindBox"));
        EXPECT_EQ(TextAt("Canvas/blindBox/Message/Content/Money"), "100");
        EXPECT_EQ(TextAt("Canvas/blindBox/Yes/Text"), "100");
        EXPECT_EQ(Yes()->interactable, c.usable);
        const Color label = Find("Canvas/blindBox/Yes/Text")->GetComponent<Text>()->color;
        EXPECT_EQ(label, c.usable ? Color(1, 1, 1, 1) : Color(1, 0, 0, 1));

        // Clicked in both cases: with 99 held, the press must take nothing, open no result and
        // count no purchase.
        ASSERT_TRUE(Click("Canvas/blindBox/Yes"));
        Seconds(0.6);
        EXPECT_EQ(Held(Keys::Money), c.usable ? 0 : c.held);
        EXPECT_EQ(Open("blindBoxResult"), c.usable);
        EXPECT_EQ(Pref(Keys::BlindBox), bought + (c.usable ? 1 : 0));
        if (c.usable) {
            EXPECT_FALSE(Open("blindBox"));
            EXPECT_EQ(TextAt("Canvas/blindBoxResult/MessageContent/Content/Money"), "$100");
            EXPECT_GE(Drawn(), 50);
            // Twice the price is itself out of reach: 2 * 100 - 1 = 199.
            EXPECT_LE(Drawn(), 199);
            ASSERT_TRUE(Click("Canvas/blindBoxResult/NoThanks"));
            Seconds(0.6);
        }
        // Leaving the pad makes the next StepOn a new contact, which is what opens the dialog.
        StepOff();
        Seconds(0.6);
    }
}

TEST_F(BlindBoxTest, TheDrawSpansHalfThePriceUpToTwiceItLessOne) {
    LevelLoader loader(world, GameCatalog());
    GameObject* pads = loader.LoadText(R"({"version": 1, "objects": [
        {"prefab": "blind-box", "name": "P100", "components": [{"type": "BlindBoxControl", "cost": 100}]},
        {"prefab": "blind-box", "name": "P1", "components": [{"type": "BlindBoxControl", "cost": 1}]},
        {"prefab": "blind-box", "name": "P0", "components": [{"type": "BlindBoxControl", "cost": 0}]},
        {"prefab": "blind-box", "name": "PMax", "components": [{"type": "BlindBoxControl", "cost": 2147483647}]}
    ]})", "pads", "Pads");
    ASSERT_FALSE(loader.HadErrors());
    struct Case {
        const char* pad;
        int low, high;      // both reachable
        double mean;
    };
    // The mean of an even draw is the middle of its range: (50 + 199) / 2 = 124.5. A price of 1
    // leaves one possible draw, since half of it rounds up to 1 and twice it less one is also 1.
    const Case cases[] = {{"P100", 50, 199, 124.5}, {"P1", 1, 1, 1}, {"P0", 0, 0, 0}};
    BlindBoxManager* manager = BlindBoxManager::Instance(world);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pad);
        const auto* pad = pads->transform()->Find(c.pad)->gameObject()->GetComponent<BlindBoxControl>();
        int low = std::numeric_limits<int>::max(), high = std::numeric_limits<int>::min();
        double sum = 0;
        // P100 has 150 possible draws, so each is expected about 133 times and missing either end
        // is practically impossible. The average then strays by about 0.3, well inside the
        // tolerance of 1.
        const int draws = 20000;
        for (int i = 0; i < draws; ++i) {
            const int draw = manager->RandomBlindBoxResult(pad);
            low = std::min(low, draw);
            high = std::max(high, draw);
            sum += draw;
        }
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(high, c.high);
        EXPECT_NEAR(sum / draws, c.mean, 1.0);
    }
    // The largest price: no overflow, never above the largest amount.
    const auto* top = pads->transform()->Find("PMax")->gameObject()->GetComponent<BlindBoxControl>();
    // Half of 2147483647, rounded up, is 1073741824. An upper end that wrapped round would be
    // likely to give draws below it.
    for (int i = 0; i < 100; ++i) EXPECT_GE(manager->RandomBlindBoxResult(top), 1073741824);
}

TEST_F(BlindBoxTest, TheFifthBoxOfTheDayHoldsTheCounterUntilTheMissionIsClaimed) {
    struct Case {
        int before;
        bool claimed;
        int after;
        bool marker;
    };
    BlindBoxControl* pad = Pad("EnergyBox");
    // The mission needs five boxes. At 5 and unclaimed another purchase leaves 5 and shows the
    // marker again; once claimed, counting goes on to 6 and 7 without it.
    for (const Case& c : {Case{4, false, 5, true}, Case{5, false, 5, true}, Case{5, true, 6, false},
                          Case{6, true, 7, false}}) {
        SCOPED_TRACE(std::to_string(c.before) + (c.claimed ? " claimed" : ""));
        // Hidden before each case, so that a marker seen afterwards comes from this purchase.
        UIManager::Instance(world)->taskPoint->SetActive(false);
        world.prefs.SetInt(Keys::BlindBox, c.before);
        // The claim stays stored for the later rounds, so the claimed cases must come last.
        if (c.claimed) world.prefs.SetString(Keys::Daily(2), Keys::MissionClaimed);
        SetHeld(Keys::Energy, pad->Cost());
        // Called directly, with no pad contact or purchase dialog, and with exactly one price
        // held.
        BlindBoxManager::Instance(world)->OpenBlindBox(pad);
        EXPECT_EQ(Pref(Keys::BlindBox), c.after);
        EXPECT_EQ(TaskPointShown(), c.marker);
        Seconds(0.6);
        ASSERT_TRUE(Click("Canvas/blindBoxResult/NoThanks"));
        Seconds(0.6);
    }
}

TEST_F(BlindBoxTest, AFreshDrawForAnAdIsFreeAndCountsTheAdNotAPurchase) {
    SetHeld(Keys::Money, 100);
    StepOn("MoneyBox");
    ASSERT_TRUE(Click("Canvas/blindBox/Yes"));
    Seconds(0.6);
    ASSERT_EQ(Held(Keys::Money), 0);
    struct Case {
        int advertise;
        bool claimed;
        int after;
        bool marker;
    };
    // The same hold as for boxes, with a limit of ten ads: 9 goes to 10, 10 stays until claimed,
    // then becomes 11.
    for (const Case& c : {Case{9, false, 10, true}, Case{10, false, 10, true}, Case{10, true, 11, false}}) {
        SCOPED_TRACE(std::to_string(c.advertise) + (c.claimed ? " claimed" : ""));
        UIManager::Instance(world)->taskPoint->SetActive(false);
        world.prefs.SetInt(Keys::Advertise, c.advertise);
        if (c.claimed) world.prefs.SetString(Keys::Daily(3), Keys::MissionClaimed);
        ASSERT_TRUE(Click("Canvas/blindBoxResult/Yes"));
        // No time passes after the click, because without fill the ad counts at once.
        EXPECT_EQ(Pref(Keys::Advertise), c.after);
        EXPECT_EQ(TaskPointShown(), c.marker);
        Seconds(0.6);
        EXPECT_FALSE(Open("blindBoxResult")) << "closed for the fresh draw";
        // 1.6 s after the click the result is open again, which also leaves its Yes button ready
        // for the next round.
        Seconds(1.0);
        EXPECT_TRUE(Open("blindBoxResult")) << "the fresh draw, a second after the ad";
    }
    // Still 0 after three fresh draws, so the draws they replaced were not paid out either.
    EXPECT_EQ(Held(Keys::Money), 0) << "no price taken again";
    EXPECT_EQ(Pref(Keys::BlindBox), 1) << "no purchase counted";
    // Read while the dialog is open; this is the amount that NoThanks must pay.
    const int drawn = Drawn();
    ASSERT_TRUE(Click("Canvas/blindBoxResult/NoThanks"));
    ASSERT_TRUE(Click("Canvas/blindBoxResult/NoThanks"));  // during its closing
    Seconds(0.6);
    EXPECT_EQ(Held(Keys::Money), drawn) << "the draw on show, paid once";
}

TEST_F(BlindBoxTest, SteppingOffClosesThePurchaseButNotTheResult) {
    SetHeld(Keys::Money, 300);
    StepOn("MoneyBox");
    StepOff();
    ASSERT_TRUE(Click("Canvas/blindBox/Yes"));  // still closing
    Seconds(0.6);
    EXPECT_FALSE(Open("blindBox"));
    EXPECT_FALSE(Find("Canvas/panel")->activeSelf());
    EXPECT_EQ(Held(Keys::Money), 300) << "a dialog closed by stepping off buys nothing";

    StepOn("MoneyBox");
    ASSERT_TRUE(Click("Canvas/blindBox/Yes"));
    Seconds(0.6);
    StepOff();
    Seconds(0.6);
    EXPECT_TRUE(Open("blindBoxResult"));
    // 300 less the price of 100. The draw is not in it yet, as it is paid when the result is
    // dismissed.
    EXPECT_EQ(Held(Keys::Money), 200);
}

TEST_F(BlindBoxTest, YesBuysOncePerOpeningAndPaysOnlyWhatIsHeldWhenPressed) {
    SetHeld(Keys::Money, 300);
    StepOn("MoneyBox");
    ASSERT_TRUE(Click("Canvas/blindBox/Yes"));
    ASSERT_TRUE(Click("Canvas/blindBox/Yes"));  // again, as the dialog starts closing
    Seconds(0.6);
    // One price gone, not two: a second purchase would leave 100.
    EXPECT_EQ(Held(Keys::Money), 200);
    EXPECT_EQ(Pref(Keys::BlindBox), 1);
    ASSERT_TRUE(Click("Canvas/blindBoxResult/NoThanks"));
    Seconds(0.6);
    StepOff();
    Seconds(0.6);

    // The 200 left plus a draw of at least 50, so the second box can be afforded when its dialog
    // opens.
    const int held = Held(Keys::Money);
    StepOn("MoneyBox");
    ASSERT_TRUE(Yes()->interactable);
    // Lowered after the button was enabled, so the press has to check the amount again and not
    // rely on the button's state.
    SetHeld(Keys::Money, 50);  // spent meanwhile
    ASSERT_TRUE(Click("Canvas/blindBox/Yes"));
    Seconds(0.6);
    EXPECT_GE(held, 100);
    EXPECT_EQ(Held(Keys::Money), 50);
    EXPECT_FALSE(Open("blindBoxResult"));
    EXPECT_FALSE(Yes()->interactable) << "the dialog now shows what is held";
}

}  // namespace
