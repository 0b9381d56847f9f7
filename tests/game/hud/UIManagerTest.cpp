/*
 * Checks the HUD in a world stepped by hand: counters, flying reward icons, panels, the opening
 * camera flight and the resource groups. Each test runs one frame first, which lets the HUD fill
 * itself from the save, then calls the UIManager and steps time to look at the states in between.
 * An amount lives in three places, the store, the live save and a label, and a gain has to change
 * all three before any icon moves. Row bundles what CoinMoveAnim needs for one resource, and the
 * icons come from the object pool under that resource's name.
 */
#include "platform/store/SaveStore.h"
#include "tests/support/HudFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

constexpr float frame = 1.0f / 60.0f;

struct UIManagerTest : ::testing::Test {
    HudFixture f;

    void Start() { f.Run(frame); }
    // Copies the pool's list for the key, shown and hidden objects alike, and is empty when the
    // pool has none. The order matters: the scatter and landing tests take entry k as the k-th
    // icon sent.
    std::vector<GameObject*> Icons(const char* key) const {
        std::vector<GameObject*> out;
        if (const auto* list = ObjectPool::Instance(f.world).List(key))
            for (const Ref<GameObject>& go : *list) out.push_back(go);
        return out;
    }
    // A pooled icon is inactive, so the count drops by one with each landing and 0 means all are
    // back.
    static int Shown(const std::vector<GameObject*>& objects) {
        int n = 0;
        for (GameObject* go : objects) n += go->activeSelf();
        return n;
    }
};

TEST_F(UIManagerTest, FirstFrameFillsTheHud) {
    // Values go into the store before Init, which loads them into the save; the first frame then
    // writes the labels from there.
    f.world.save.Save(Keys::MissionNum, 4);
    f.world.save.Save(Keys::ArmsLevel, 3);
    f.world.save.Save(Keys::GunLevel, 2);
    f.world.save.Save(Keys::Money, 1234567);
    f.world.save.Save(Keys::RedOre, -20);
    f.save->Init();
    f.camera->SetTarget(f.hero->transform());
    Start();

    EXPECT_FALSE(f.ui->task->activeSelf()) << "all four missions claimed";
    for (const Ref<GameObject>& group : f.ui->resource) EXPECT_TRUE(group->activeSelf());
    EXPECT_EQ(f.ui->armsLevel->text, "LV3");
    EXPECT_EQ(f.ui->gunLevel->text, "LV2");
    EXPECT_EQ(f.ui->arms->sprite, f.ui->armsSp[2]);
    EXPECT_EQ(f.ui->gun->sprite, f.ui->gunSp[1]);
    EXPECT_EQ(f.ui->arms->rectTransform()->sizeDelta(), f.NativeSize(f.ui->armsSp[2])) << "native size";
    EXPECT_EQ(f.ui->moneyText->text, "1234567");
    EXPECT_EQ(f.ui->energyText->text, "0");
    EXPECT_EQ(f.ui->redOreText->text, "-20");
    EXPECT_EQ(f.camera->target, nullptr) << "the camera stays where the scene put it";

    f.world.time.timeScale = 0;               // stored tweens run in real time
    f.Run(0.6);
    EXPECT_NEAR(f.ui->plot->transform()->localScale().x, 1, 1e-5f) << "the story panel opened";
}

TEST_F(UIManagerTest, MissionsEntryStaysWhileMissionsAreLeft) {
    f.world.save.Save(Keys::MissionNum, 3);
    f.save->Init();
    Start();
    EXPECT_TRUE(f.ui->task->activeSelf());
}

struct Change {
    int coinNum;
    int add;
    int result;
    const char* shown;
};

// gtest prints the parameters through this. A negative add brings its own sign, so 10 and -30 read
// 10-30.
void PrintTo(const Change& c, std::ostream* out) { *out << c.coinNum << (c.add < 0 ? "" : "+") << c.add; }

struct CounterTest : UIManagerTest, ::testing::WithParamInterface<Change> {};

// The base is the amount passed in, not the one saved: gear is 0 here, and 1234000 + 567 still
// gives 1234567.
TEST_P(CounterTest, StoreSaveAndCounterAgree) {
    const Change& c = GetParam();
    Start();
    f.ui->AddGoldCoinNum(f.ui->gearText, "Gear", c.coinNum, c.add);
    EXPECT_EQ(f.Stored(Keys::Gear), c.result);
    EXPECT_EQ(f.save->gear, c.result);
    EXPECT_EQ(f.ui->gearText->text, c.shown);
    EXPECT_EQ(f.ui->moneyText->text, "0") << "only the named counter";
}

// The last three rows cover the ends of int. INT_MAX - 1 + 5 does not fit and is held at INT_MAX,
// the low end likewise, while INT_MAX + INT_MIN = -1 fits and must come out unclamped.
INSTANTIATE_TEST_SUITE_P(Table, CounterTest,
                         ::testing::Values(Change{0, 5, 5, "5"}, Change{10, -30, -20, "-20"},
                                           Change{1234000, 567, 1234567, "1234567"},
                                           Change{100, 0, 100, "100"},
                                           Change{INT_MAX - 1, 5, INT_MAX, "2147483647"},
                                           Change{INT_MIN + 1, -5, INT_MIN, "-2147483648"},
                                           Change{INT_MAX, INT_MIN, -1, "-1"}));

// The second call reads save->money after the first has set it to 7, so 7 + 8 = 15. If the save
// were updated late, when the icons land for instance, the second gain would start from 0 and give
// 8.
TEST_F(UIManagerTest, TwoGainsInOneFrameBothCount) {
    Start();
    f.ui->AddGoldCoinNum(f.ui->moneyText, "Money", f.save->money, 7);
    f.ui->AddGoldCoinNum(f.ui->moneyText, "Money", f.save->money, 8);
    EXPECT_EQ(f.save->money, 15);
    EXPECT_EQ(f.ui->moneyText->text, "15");
}

TEST_F(UIManagerTest, EveryRowNamesItsOwnCounterAndAmount) {
    Start();
    f.save->yellowOre = 4;
    const UIManager::ResourceRow row = f.ui->Row(ResourceType::YellowOre);
    EXPECT_EQ(row.text, f.ui->yellowOreText.Get());
    EXPECT_EQ(row.gold, "YellowOre");
    EXPECT_EQ(row.coinNum, 4);
    EXPECT_EQ(row.prefab, f.ui->yellowOrePrefab.Get());
    EXPECT_EQ(row.icon, f.ui->yellowOreIcon.Get());
    // A value with no row of its own gives a null text, not another resource's counter.
    EXPECT_EQ(f.ui->Row(ResourceType(9)).text, nullptr);
}

TEST_F(UIManagerTest, CoinMoveAnimPaysAtOnceThenFliesEightIcons) {
    Start();
    const UIManager::ResourceRow row = f.ui->Row(ResourceType::Energy);
    f.ui->CoinMoveAnim(Vector2(0), row.gold, 50, row.coinNum, row.text, row.prefab, row.icon, nullptr);
    EXPECT_EQ(f.ui->energyText->text, "50") << "before any icon moves";
    EXPECT_EQ(f.save->energy, 50);
    EXPECT_EQ(f.Stored(Keys::Energy), 50);

    std::vector<GameObject*> icons = Icons("Energy");
    ASSERT_EQ(icons.size(), 8u);
    Transform* container = f.world.Find("Canvas/coinAnimParent")->transform();
    for (GameObject* icon : icons) {
        EXPECT_EQ(icon->transform()->parent(), container);
        EXPECT_EQ(icon->transform()->localPosition(), Vector3(0));
        EXPECT_EQ(icon->transform()->localScale(), Vector3(1));
    }
    f.Run(0.3);
    for (GameObject* icon : icons) {
        const Vector3 p = icon->transform()->localPosition();
        // Range(30, 80) leaves out its upper end, so an offset is 30 to 79 on either side of the
        // start, and no icon stays at the centre.
        EXPECT_GE(std::abs(p.x), 30);
        EXPECT_LE(std::abs(p.x), 79);
        EXPECT_GE(std::abs(p.y), 30);
        EXPECT_LE(std::abs(p.y), 79);
        EXPECT_EQ(p.z, 0);
    }
    EXPECT_EQ(Shown(icons), 8) << "waiting for their flights";

    f.Run(1.2);
    const std::vector<float> sounds = f.TimesOf("Energy");
    ASSERT_EQ(sounds.size(), 4u) << "one per even icon";
    // Icon k lands at 0.9 + 0.05 * k seconds, and icons 0, 2, 4 and 6 sound: 0.9, 1.0, 1.1 and
    // 1.2.
    const float expected[] = {0.9f, 1.0f, 1.1f, 1.2f};
    const float called = frame;               // the call came after the first frame
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_GE(sounds[i] - called, expected[i] - 1e-4f) << i;
        // Time moves in whole frames, so a landing may show up to 2.5 frames, about 0.042 s, late
        // but not early.
        EXPECT_LE(sounds[i] - called, expected[i] + 2.5f * frame) << i;
    }
    EXPECT_EQ(Shown(icons), 0) << "every icon went back to the pool";
    const Vector3 hudIcon = f.ui->energyIcon->transform()->position();
    for (GameObject* icon : icons) EXPECT_LT(Math::Distance(icon->transform()->position(), hudIcon), 1e-3f);

    // The next gain reuses them.
    f.ui->CoinMoveAnim(Vector2(0), row.gold, 1, f.save->energy, row.text, row.prefab, row.icon, nullptr);
    EXPECT_EQ(Icons("Energy").size(), 8u);
    EXPECT_EQ(Shown(icons), 8);
}

// Per icon, in order: a, its sign, b, its sign; a replayed copy of the source must give the same scatter.
TEST_F(UIManagerTest, EachIconDrawsItsScatterInOrder) {
    Start();
    // Copied before the call, so that both sources stand at the same state; a copy taken later
    // would be 32 draws ahead, four for each of eight icons.
    Random replay = f.world.random;
    const UIManager::ResourceRow row = f.ui->Row(ResourceType::Money);
    f.ui->CoinMoveAnim(Vector2(0), row.gold, 5, row.coinNum, row.text, row.prefab, row.icon, nullptr);
    const std::vector<GameObject*> icons = Icons("Money");
    ASSERT_EQ(icons.size(), 8u);
    f.Run(0.35);                              // scattered, not yet flying
    for (GameObject* icon : icons) {
        // Separate statements fix the draw order, which C++ leaves open among the arguments of one
        // call. Draws of 45, 0, 60 and 1 put the icon at (-45, 60).
        const int a = replay.Range(30, 80);
        const int sx = replay.Range(0, 2) == 0 ? -1 : 1;
        const int b = replay.Range(30, 80);
        const int sy = replay.Range(0, 2) == 0 ? -1 : 1;
        EXPECT_EQ(icon->transform()->localPosition(), Vector3(float(a * sx), float(b * sy), 0));
    }
}

TEST_F(UIManagerTest, ALandingOrderFollowsTheIconIndex) {
    Start();
    const UIManager::ResourceRow row = f.ui->Row(ResourceType::Money);
    f.ui->CoinMoveAnim(Vector2(0), row.gold, 5, row.coinNum, row.text, row.prefab, row.icon, nullptr);
    const std::vector<GameObject*> icons = Icons("Money");
    std::vector<float> landed(icons.size(), -1);
    // 90 frames are 1.5 s, past the last landing at 0.9 + 0.05 * 7 = 1.25 s. An entry stays -1
    // until its icon is first seen inactive, and one frame is taken off because the call came when
    // the clock stood at one frame.
    for (int i = 0; i < 90; ++i) {
        f.Run(frame);
        for (size_t k = 0; k < icons.size(); ++k)
            if (landed[k] < 0 && !icons[k]->activeSelf()) landed[k] = f.world.time.time() - frame;
    }
    for (size_t k = 0; k < icons.size(); ++k) {
        const float nominal = 0.9f + 0.05f * float(k);
        EXPECT_GE(landed[k], nominal - 1e-4f) << k;
        EXPECT_LE(landed[k], nominal + 2.5f * frame) << k;
    }
}

TEST_F(UIManagerTest, AZeroGainStillFliesAndRewritesTheAmount) {
    Start();
    f.save->gear = 12;                        // not in the store yet
    const UIManager::ResourceRow row = f.ui->Row(ResourceType::Gear);
    f.ui->CoinMoveAnim(Vector2(0), row.gold, 0, row.coinNum, row.text, row.prefab, row.icon, nullptr);
    EXPECT_EQ(f.Stored(Keys::Gear), 12);
    EXPECT_EQ(f.ui->gearText->text, "12");
    EXPECT_EQ(Icons("Gear").size(), 8u);
    f.Run(1.5);
    // The landing sound is Energy for Gear and RedOre as well, so the name here is not that of the
    // resource gained.
    EXPECT_EQ(f.CountOf("Energy"), 4);
}

TEST_F(UIManagerTest, IconsWaitWhileGameTimeIsStopped) {
    Start();
    GameObject* box = f.world.CreateGameObject("Box", f.canvas);
    const UIManager::ResourceRow row = f.ui->Row(ResourceType::RedOre);
    f.ui->CoinMoveAnim(Vector2(10, 20), row.gold, 3, row.coinNum, row.text, row.prefab, row.icon, box->transform());
    const std::vector<GameObject*> icons = Icons("RedOre");
    ASSERT_EQ(icons.size(), 8u);
    EXPECT_EQ(icons[0]->transform()->parent(), box->transform()) << "the caller's container";
    EXPECT_EQ(icons[0]->transform()->localPosition(), Vector3(10, 20, 0));
    f.world.time.timeScale = 0;
    // The icons run on game time, unlike the mission panel: 2 s at scale 0 leave them at the start
    // point, not even scattered.
    f.Run(2);
    EXPECT_EQ(Shown(icons), 8);
    EXPECT_EQ(icons[3]->transform()->localPosition(), Vector3(10, 20, 0));
    EXPECT_EQ(f.CountOf("Energy"), 0);
    f.world.time.timeScale = 1;
    f.Run(1.5);
    EXPECT_EQ(Shown(icons), 0);
    EXPECT_EQ(f.CountOf("Energy"), 4);
}

TEST_F(UIManagerTest, MissionPanelOpensAndClosesOverTheBackdrop) {
    Start();
    // Opening and closing have to work with game time stopped, as the panel's tweens run in real
    // time.
    f.world.time.timeScale = 0;
    GameObject* backdrop = f.ui->panel->gameObject();
    f.ui->Mission();
    EXPECT_TRUE(backdrop->activeSelf());
    EXPECT_TRUE(f.ui->mission->activeSelf());
    f.Run(0.6);
    EXPECT_EQ(f.CountOf("Click"), 1);
    EXPECT_NEAR(f.ui->panel->color.a, UIManager::panelDim, 1e-5f);
    EXPECT_NEAR(f.ui->mission->transform()->localScale().x, 1, 1e-5f);

    f.ui->Mission();
    f.Run(0.25);
    EXPECT_TRUE(f.ui->mission->activeSelf()) << "closing";
    f.ui->Mission();                          // still active, so this closes again
    f.Run(0.25);
    EXPECT_TRUE(f.ui->mission->activeSelf());
    f.Run(0.3);
    EXPECT_FALSE(f.ui->mission->activeSelf());
    EXPECT_FALSE(backdrop->activeSelf());
    EXPECT_NEAR(f.ui->mission->transform()->localScale().x, 0, 1e-5f);
    EXPECT_EQ(f.CountOf("Click"), 3);

    f.ui->Mission();                          // and opens from its start values again
    f.Run(frame);
    EXPECT_TRUE(f.ui->mission->activeSelf());
    EXPECT_LT(f.ui->mission->transform()->localScale().x, 0.5f);
    EXPECT_LT(f.ui->panel->color.a, 0.2f);
}

TEST_F(UIManagerTest, BlindBoxDialogsToggle) {
    Start();
    GameObject* backdrop = f.ui->panel->gameObject();
    f.ui->ShowBlindBoxDialog(nullptr);
    EXPECT_TRUE(backdrop->activeSelf());
    EXPECT_TRUE(f.ui->blindBox->activeSelf());
    f.Run(0.6);
    EXPECT_FLOAT_EQ(f.ui->panel->color.a, 0) << "no fade for the purchase dialog";
    EXPECT_NEAR(f.ui->blindBox->transform()->localScale().x, 1, 1e-5f);
    f.ui->ShowBlindBoxDialog(nullptr);        // Show toggles: it closes an open dialog
    EXPECT_FALSE(backdrop->activeSelf()) << "the backdrop goes at once";
    f.Run(0.6);
    EXPECT_FALSE(f.ui->blindBox->activeSelf());

    f.ui->ShowBlindBoxResultDialog(nullptr);
    f.Run(0.6);
    // Counted from the start of the test: the two purchase dialog calls made no click, and the
    // result dialog made this one.
    EXPECT_EQ(f.CountOf("Click"), 1);
    EXPECT_TRUE(backdrop->activeSelf());
    EXPECT_TRUE(f.ui->blindBoxResult->activeSelf());
    f.ui->HideBlindBoxResultDialog();
    f.Run(0.6);
    EXPECT_FALSE(f.ui->blindBoxResult->activeSelf());
    EXPECT_FALSE(backdrop->activeSelf()) << "the result dialog fades the backdrop out";
    f.ui->HideBlindBoxResultDialog();         // Hide on a closed dialog opens it
    EXPECT_TRUE(f.ui->blindBoxResult->activeSelf());
}

TEST_F(UIManagerTest, PlotFliesTheCameraOverAndHandsItToTheHero) {
    Start();
    f.Run(0.6);
    f.ui->Plot();
    f.Run(0.6);
    EXPECT_FALSE(f.ui->plot->activeSelf()) << "the story panel closed";
    f.Run(1.38);                              // the end of the first leg
    EXPECT_LT(Math::Distance(f.camera->transform()->position(), Vector3(-18, 16.26f, -26.38f)), 0.05f);
    EXPECT_EQ(f.camera->target, nullptr);
    EXPECT_TRUE(f.ui->plots->activeSelf());
    f.Run(1.9);
    EXPECT_TRUE(f.ui->plots->activeSelf());
    EXPECT_EQ(f.camera->target, nullptr);
    // 0.6 + 1.38 + 1.9 + 0.2 = 4.08 s after Plot, against 3.88 s at the check before: the handover
    // to the hero falls between the two.
    f.Run(0.2);
    EXPECT_FALSE(f.ui->plots->activeSelf());
    EXPECT_TRUE(f.ui->uiTip->activeSelf());
    EXPECT_EQ(f.camera->target.Get(), f.hero->transform());

    f.camera->ClearTarget();
    f.ui->Plot();                             // the story panel is gone: nothing happens
    // Longer than the 4.08 s of the first flight, so a second one would have set the target again
    // by now.
    f.Run(4.5);
    EXPECT_EQ(f.camera->target, nullptr);
}

TEST_F(UIManagerTest, ResourceGroupsFollowTheMeleeLevel) {
    Start();
    // Indexed by level, which runs from 1 to 5, so entry 0 is not read: level 2 shows 3 groups,
    // levels 3 and 4 both show 4, and level 5 shows 6.
    const int shownAt[] = {0, 1, 3, 4, 4, 6, 0};
    for (int level = 1; level <= 5; ++level) {
        // Resource just switches groups on, so they are all hidden first; otherwise a level's
        // count would include those left from the level before.
        for (const Ref<GameObject>& group : f.ui->resource) group->SetActive(false);
        f.save->armsLevel = level;
        f.ui->Resource();
        int shown = 0;
        for (const Ref<GameObject>& group : f.ui->resource) shown += group->activeSelf();
        EXPECT_EQ(shown, shownAt[level]) << "level " << level;
        EXPECT_TRUE(f.ui->resource[0]->activeSelf());
    }
    f.ui->resource[5]->SetActive(true);
    f.save->armsLevel = 1;
    f.ui->Resource();
    EXPECT_TRUE(f.ui->resource[5]->activeSelf()) << "never hides a group";
}

}  // namespace
