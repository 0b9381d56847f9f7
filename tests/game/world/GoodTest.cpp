/*
 * Plays out the life of a breakable resource node: blows squash it, each completed squash pays a
 * share, the last one breaks it, and later it comes back whole. A HUD fixture supplies the world,
 * hero and interface; the tests strike through the hero or tap the node directly, step the clock,
 * then compare labels, counters, stored values and the save object. Two tables cover the payouts
 * and the daily counter's cap, and the final test repeats the payment in a world without a HUD.
 * Stored levels and counters are set before the blows that depend on them.
 */
#include "platform/store/PreferenceStore.h"
#include "tests/support/HudFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Length of one step at 60 per second, for tests that must stop a few steps before or after an
// event.
constexpr float frame = 1.0f / 60.0f;

struct GoodTest : ::testing::Test {
    HudFixture f;
    // Must stay below f: members are initialised in declaration order, and this initialiser calls
    // into the fixture.
    HudFixture::Node node = f.AddNode(ResourceType::Money, 100, Vector3(0, 0, 5));

    void SetUp() override {
        // One unit from the node at (0, 0, 5), close enough for the hero's blows to reach it.
        f.PlaceHeroAt(Vector3(0, 0, 4));
        f.Run(0.05);                          // first frames and physics steps: look-ups, HUD, reach
    }
    // One blow of the hero and the squash that follows it.
    void Hit() {
        f.Blow();
        // The squash takes about 0.2 s and the payment comes at its end, so 0.25 s leaves the hit
        // counted and the node ready for another.
        f.Run(0.25);
    }
    std::vector<Text*> Labels() const {
        std::vector<Text*> out;
        // The list is null until the first label is spawned; the result is then empty, which
        // LastLabel checks before calling back().
        if (const auto* list = ObjectPool::Instance(f.world).List("Value"))
            for (const Ref<GameObject>& go : *list) out.push_back(go->GetComponent<Up>()->text);
        return out;
    }
    std::string LastLabel() const { return Labels().empty() ? "" : Labels().back()->text; }
    // Found by the hero's search: a mesh collider has no inside, so the sphere reaches its faces.
    bool Hittable() {
        // Colliders of other objects within the sphere don't count; the match must be the node's
        // own object, active in the hierarchy.
        for (Collider* c : f.world.Get<PhysicsWorld>().OverlapSphere(node.good->transform()->position(), 1))
            if (c->gameObject() == node.good->gameObject() && c->gameObject()->activeInHierarchy()) return true;
        return false;
    }
};

TEST_F(GoodTest, OneBlowFromSquashToCounter) {
    f.SetArmsLevel(4);
    const Vector3 start = node.good->transform()->localScale();
    EXPECT_EQ(f.heroAnim->GetInteger("Player"), 2) << "the node is in melee reach";
    f.hero->Tap();                            // the attack clip's event
    f.Run(frame);
    EXPECT_EQ(f.CountOf("frostimpact"), 1);
    f.Run(0.1);
    const Vector3 squashed = node.good->transform()->localScale();
    EXPECT_LT(std::min({squashed.x, squashed.y, squashed.z}), 0.99f) << "squashing";
    EXPECT_FALSE(node.eff->activeSelf()) << "ready effect hidden at the first hit";
    EXPECT_TRUE(node.car->activeSelf());
    EXPECT_EQ(f.ui->moneyText->text, "0") << "counted only when the squash ends";

    const std::vector<std::string> labels = {"+33", "+33", "+34"};
    const std::vector<int> amounts = {33, 66, 100};
    for (size_t hit = 0; hit < 3; ++hit) {
        if (hit > 0) f.hero->Tap();
        // The first blow was struck above and has already run for 0.1 s and a frame, so it needs
        // only the remainder; later blows run their full time here.
        f.Run(hit == 0 ? 0.15 : 0.25);
        SCOPED_TRACE("hit " + std::to_string(hit + 1));
        EXPECT_EQ(LastLabel(), labels[hit]);
        EXPECT_EQ(f.ui->moneyText->text, std::to_string(amounts[hit]));
        EXPECT_EQ(f.Stored(Keys::Money), amounts[hit]);
        EXPECT_EQ(f.save->money, amounts[hit]);
        if (hit < 2) {
            EXPECT_EQ(node.good->transform()->localScale(), start) << "rewound after the squash";
        }
    }

    // Three labels, each over the node with the resource's picture.
    ASSERT_EQ(Labels().size(), 3u);
    Transform* label = Labels().back()->transform()->parent();
    EXPECT_EQ(label->parent(), f.ui->valueParent.Get());
    // The node's place, (0, 0, 5), raised by 3.
    EXPECT_EQ(label->localPosition(), Vector3(0, 3, 5));
    EXPECT_EQ(label->GetComponent<Up>()->money->sprite, f.ui->resourceSp[0]);
    EXPECT_EQ(label->GetComponent<Up>()->money->rectTransform()->sizeDelta(), f.NativeSize(f.ui->resourceSp[0]));
    // A burst per hit, under the bursts' parent at the node's place.
    const auto* bursts = ObjectPool::Instance(f.world).List("Money");
    ASSERT_NE(bursts, nullptr);
    EXPECT_EQ(bursts->size(), 3u);
    EXPECT_EQ((*bursts)[0]->transform()->parent(), f.ui->resourceParent.Get());
    EXPECT_EQ((*bursts)[0]->transform()->localPosition(), Vector3(0, 0, 5));

    // The third hit broke it: daily counter, log line, out of reach at once, wreck after 0.3 s.
    EXPECT_EQ(f.world.prefs.GetInt(Keys::Object), 1);
    EXPECT_TRUE(f.world.log.Contains("已损坏"));
    EXPECT_FALSE(node.good->_meshCollider->enabled());
    EXPECT_FALSE(node.car->activeSelf());
    // With the node out of reach, the animation state falls from 2 back to 0.
    EXPECT_EQ(f.heroAnim->GetInteger("Player"), 0);
    f.Run(0.35);
    EXPECT_FALSE(node.good->gameObject()->activeSelf());
    EXPECT_TRUE(node.bad->activeSelf());
    EXPECT_EQ(node.good->transform()->localScale(), Vector3(0));
}

// One row of the payout table: the conditions a node is broken under and the amounts expected from
// it.
struct Payout {
    int armsLevel;
    int modelValue;
    bool isDouble;
    std::vector<int> payouts;                 // one per hit, the last breaks the node
};

// Names the case in the test's name ("arms4-value100-doubled").
void PrintTo(const Payout& p, std::ostream* out) {
    *out << "arms" << p.armsLevel << "-value" << p.modelValue << (p.isDouble ? "-doubled" : "");
}

// Inherits the whole GoodTest fixture, so each row gets a new world, hero and node.
struct PayoutTest : GoodTest, ::testing::WithParamInterface<Payout> {};

TEST_P(PayoutTest, SharesThenTheRest) {
    const Payout& p = GetParam();
    f.SetArmsLevel(p.armsLevel);
    f.events->isDouble = p.isDouble;
    node.good->modelValue = p.modelValue;
    int sum = 0;
    for (size_t hit = 0; hit < p.payouts.size(); ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit + 1));
        EXPECT_TRUE(node.good->gameObject()->activeSelf());
        Hit();
        sum += p.payouts[hit];
        EXPECT_EQ(LastLabel(), "+" + std::to_string(p.payouts[hit]));
        EXPECT_EQ(f.save->money, sum);
        EXPECT_EQ(f.ui->moneyText->text, std::to_string(sum));
    }
    // The wreck replaces the node 0.3 s after the breaking hit, hence the extra wait.
    f.Run(0.35);
    EXPECT_FALSE(node.good->gameObject()->activeSelf()) << "broken at the last hit of the table";
}

// A share is the value divided by the number of hits, rounded down, and the last hit pays what is
// left; doubling applies to each payment. Levels 1 and 2 need 5 hits, level 3 needs 4, levels 4
// and 5 need 3. For 12 at level 2: 12 / 5 = 2, doubled to 4, four times; the rest is 12 - 8 = 4,
// doubled to 8. A value of 3 over 5 hits gives shares of 0, then all 3 at the end.
INSTANTIATE_TEST_SUITE_P(Table, PayoutTest,
                         ::testing::Values(Payout{4, 100, false, {33, 33, 34}}, Payout{4, 100, true, {66, 66, 68}},
                                           Payout{5, 100, false, {33, 33, 34}}, Payout{3, 100, false, {25, 25, 25, 25}},
                                           Payout{1, 3, false, {0, 0, 0, 0, 3}},
                                           Payout{2, 12, true, {4, 4, 4, 4, 8}}));

TEST_F(GoodTest, DoubledHugeNodeSaturatesInsteadOfOverflowing) {
    f.SetArmsLevel(4);
    f.events->isDouble = true;
    // A third is 666,666,666, doubled to 1,333,333,332, which still fits in 32 bits. Two of those
    // make 2,666,666,664, above the limit of 2,147,483,647, so the total must stop there in both
    // the save object and the store.
    node.good->modelValue = 2'000'000'000;
    Hit();
    EXPECT_EQ(LastLabel(), "+1333333332");
    Hit();
    EXPECT_EQ(f.save->money, INT32_MAX) << "two doubled shares are more than 32 bits hold";
    EXPECT_EQ(f.Stored(Keys::Money), INT32_MAX);
}

TEST_F(GoodTest, ARaisedWeaponLevelBreaksAtOnceWhenTheCountIsReached) {
    f.SetArmsLevel(1);                        // 5 hits of 20
    Hit();
    Hit();
    Hit();
    EXPECT_EQ(f.save->money, 60);
    f.SetArmsLevel(4);                        // 3 hits: the fourth hit is past it
    // Three hits have paid 60 and the count becomes 4, past the new limit of 3. The break
    // therefore has to trigger on reaching or passing the limit; a test for equality would miss
    // it.
    Hit();
    EXPECT_EQ(LastLabel(), "+40") << "the rest of the node";
    EXPECT_EQ(f.save->money, 100);
    EXPECT_EQ(f.world.prefs.GetInt(Keys::Object), 1);
}

TEST_F(GoodTest, AHitDuringASquashIsRewoundAndNotCounted) {
    f.SetArmsLevel(4);
    f.Blow();
    f.Run(0.1);
    f.Blow();                                 // a second squash, from mid-squash
    f.Run(0.3);
    EXPECT_EQ(f.save->money, 33) << "one hit counted";
    EXPECT_EQ(Labels().size(), 1u);
    EXPECT_EQ(node.good->transform()->localScale(), Vector3(1)) << "back to before the first squash";
    // Long enough for several squashes, so a late payment from the interrupted one would show up
    // here.
    f.Run(0.5);
    EXPECT_EQ(f.save->money, 33) << "the second squash never completes";
    Hit();
    EXPECT_EQ(f.save->money, 66) << "the next hit is the second one";
}

TEST_F(GoodTest, ADownedHeroKeepsItsAnimationWhenTheNodeBreaks) {
    f.SetArmsLevel(4);
    Hit();
    Hit();
    f.hero->isDie = true;
    // The break normally sets the animation back to 0; state 5 must survive it because isDie is
    // set.
    f.hero->SwitchAnim(5);
    Hit();
    EXPECT_EQ(f.save->money, 100);
    EXPECT_EQ(f.world.prefs.GetInt(Keys::Object), 1);
    EXPECT_EQ(f.heroAnim->GetInteger("Player"), 5);
}

// The squash calls the node back when it ends; a node taken off meanwhile (its object stays) is
// not called, and nothing is paid.
TEST_F(GoodTest, ANodeRemovedDuringItsSquashIsNotCalledBack) {
    f.SetArmsLevel(4);
    // Struck directly rather than through the hero, and stopped halfway through the squash so that
    // its end is still to come.
    node.good->Tap();
    f.Run(0.1);
    f.world.Destroy(node.good);
    f.Run(0.5);
    EXPECT_EQ(f.save->money, 0);
    EXPECT_EQ(f.ui->moneyText->text, "0");
}

TEST_F(GoodTest, ANodeWithoutACarStillBreaks) {
    // The final argument leaves the car out. At (20, 0, 0) the node is far from the hero, so the
    // blows below go straight to it.
    HudFixture::Node plain = f.AddNode(ResourceType::Gear, 9, Vector3(20, 0, 0), false);
    f.SetArmsLevel(4);
    f.Run(frame);
    for (int i = 0; i < 3; ++i) {
        plain.good->Tap();
        f.Run(0.25);
    }
    // Three hits of 9 / 3 = 3 each, credited to gear rather than money.
    EXPECT_EQ(f.save->gear, 9);
    EXPECT_EQ(f.ui->gearText->text, "9");
    EXPECT_EQ(ObjectPool::Instance(f.world).List("Gear")->size(), 3u);
}

// "Object" before the break, whether mission 0 was claimed, "Object" after, whether the marker shows.
struct ObjectCap {
    int before;
    bool claimed;
    int after;
    bool marker;
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// ObjectCap. Only the inputs are printed, as they are enough to tell the rows apart.
void PrintTo(const ObjectCap& c, std::ostream* out) {
    *out << "from" << c.before << (c.claimed ? "-claimed" : "-unclaimed");
}

struct ObjectCapTest : GoodTest, ::testing::WithParamInterface<ObjectCap> {};

TEST_P(ObjectCapTest, TheDailyCounterStopsAtTheGoalUntilClaimed) {
    const ObjectCap& c = GetParam();
    f.world.prefs.SetInt(Keys::Object, c.before);
    if (c.claimed) f.world.prefs.SetString(Keys::Daily(0), "true");
    f.SetArmsLevel(4);
    // At level 4 three hits break the node once, so the counter can move by one at most.
    for (int i = 0; i < 3; ++i) Hit();
    EXPECT_EQ(f.world.prefs.GetInt(Keys::Object), c.after);
    EXPECT_EQ(f.ui->taskPoint->activeSelf(), c.marker);
}

// The goal is 20. Unclaimed, 19 goes to 20 and shows the marker, and 20 stays at 20 with the
// marker shown; once claimed, 20 goes on to 21 and no marker appears.
INSTANTIATE_TEST_SUITE_P(Table, ObjectCapTest,
                         ::testing::Values(ObjectCap{0, false, 1, false}, ObjectCap{18, false, 19, false},
                                           ObjectCap{19, false, 20, true}, ObjectCap{20, false, 20, true},
                                           ObjectCap{19, true, 20, false}, ObjectCap{20, true, 21, false}));

TEST_F(GoodTest, TheMarkerShowsAgainAtEveryCappedBreak) {
    f.world.prefs.SetInt(Keys::Object, 19);
    f.SetArmsLevel(4);
    for (int i = 0; i < 3; ++i) Hit();
    EXPECT_TRUE(f.ui->taskPoint->activeSelf());
    f.ui->taskPoint->SetActive(false);
    // The node is whole again 0.3 + 10 + 2 = 12.3 s after the break; without this wait the next
    // three blows would have nothing to hit.
    f.Run(12.5);                              // restored
    for (int i = 0; i < 3; ++i) Hit();
    EXPECT_EQ(f.world.prefs.GetInt(Keys::Object), 20);
    EXPECT_TRUE(f.ui->taskPoint->activeSelf());
}

TEST_F(GoodTest, ABrokenNodeIsBackAndHittableTwelvePointThreeSecondsLater) {
    f.SetArmsLevel(4);
    EXPECT_TRUE(Hittable());
    Hit();
    Hit();
    f.Blow();
    f.Run(0.2 + 2 * frame);                   // the breaking hit step has run: time T
    // All later times are measured from T: the wreck shows at T + 0.3, the restoration begins at T
    // + 10.3, the puff comes at T + 11.0 and the node can be hit at T + 12.3.
    const float broken = f.world.time.time();
    EXPECT_FALSE(Hittable());

    f.Run(0.3 + 10 + 0.1);                    // the restoration has begun
    EXPECT_TRUE(node.good->gameObject()->activeSelf());
    EXPECT_FALSE(node.bad->activeSelf()) << "the wreck hides as the node comes back";
    EXPECT_FALSE(Hittable()) << "not before the settle ends";
    f.Run(0.7);
    ASSERT_NE(ObjectPool::Instance(f.world).List("Fall"), nullptr) << "landing puff at 0.7 s";
    Transform* puff = (*ObjectPool::Instance(f.world).List("Fall"))[0]->transform();
    EXPECT_EQ(puff->parent(), node.good->transform()->parent());
    EXPECT_NEAR(puff->localPosition().y, 0.7f, 1e-4f);

    // The remaining time is worked out from the clock, so the rounding of earlier runs to whole
    // steps doesn't add up. This stops three frames short of T + 12.3, and the six frames below
    // end about three past it.
    f.Run(broken + 0.3f + 10 + 2 - f.world.time.time() - 3 * frame);
    EXPECT_FALSE(Hittable());
    f.Run(6 * frame);
    EXPECT_TRUE(Hittable());
    EXPECT_TRUE(node.eff->activeSelf());
    const Vector3 scale = node.good->transform()->localScale();
    EXPECT_NEAR(scale.x, 1, 1e-5f);
    EXPECT_NEAR(scale.y, 1, 1e-5f);
    EXPECT_NEAR(node.good->transform()->position().y, 0, 1e-4f) << "landed where it stood";

    Hit();
    // The hit count has started over: 100 from the first life plus a first share of 33.
    EXPECT_EQ(f.save->money, 133) << "a new life pays again";
}

}  // namespace

// A world with no HUD (a tool's, a test's) still gains what a broken node pays, and counts it.
TEST(GoodWithoutHud, ABrokenNodePaysIntoTheStoreAndSave) {
    World world{{.echoLog = false}};
    PrepareContent(world);
    // Stored before the Save component and the level are created, so both come up with the level
    // already in place.
    world.save.Save(Keys::ArmsLevel, 4);        // three blows break a node
    Save* save = world.CreateGameObject("Managers")->AddComponent<Save>();
    LevelLoader loader(world, GameCatalog());
    GameObject* level = loader.LoadText(std::string(R"({"version": 1, "objects": [{"prefab": ")") + PrefabKind::moneyNode +
                                            R"(", "components": [{"type": "Good", "modelValue": 100}]}]})",
                                        "node level", "Level");
    ASSERT_FALSE(loader.HadErrors());
    // Guards the premise: with a UIManager present, the payment could go through the HUD and the
    // test would prove nothing new.
    ASSERT_EQ(UIManager::Instance(world), nullptr);
    Good* good = level->GetComponentInChildren<Good>(true);
    ASSERT_NE(good, nullptr);
    world.RunFor(0.05);
    for (int blow = 0; blow < 3; ++blow) {
        good->Tap();
        world.RunFor(0.25);
    }
    // The fallback of -1 tells a key that was never written from a stored amount of 0.
    EXPECT_EQ(world.save.Load(Keys::Money, -1), 100);
    EXPECT_EQ(save->money, 100);
    EXPECT_EQ(world.prefs.GetInt(Keys::Object), 1);
}
