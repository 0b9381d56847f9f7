/*
 * Plays the hero's fighting against small hand-built scenes: what its search finds, what one blow
 * does to each target, when a release shoots or refills the bar, and how hits fell it. Most tests
 * place targets and run a frame, because the search fills the hero's collider list then and a blow
 * works from that list. Input goes through the drag and release events, while blows and hits are
 * called directly. The bar, the hit count and the animator code are shared by these paths, so many
 * tests check that one path leaves the state of another as it should be.
 */
#include "tests/game/player/PlayerFixture.h"

#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// f has to stand before t, whose initializer reads the hero from it. The constructor runs one
// frame so that the components have started before a test acts on them.
struct HeroCombatTest : ::testing::Test {
    PlayerFixture f;
    Transform* t = f.hero->transform();

    HeroCombatTest() { f.Frame(); }

    // A short push and its release, followed by the frame in which the hero reacts to it. Targets
    // must be placed before the call, as the search for police is made once per release.
    void Release() {
        f.Drag(f.home, f.home + Vector2(0, 50));
        f.events().PointerUp(f.home + Vector2(0, 50));
        f.Frame();
    }
    std::vector<GameObject*> Found() const {
        std::vector<GameObject*> out;
        for (const Ref<Collider>& c : f.hero->facilityColliders) out.push_back(c->gameObject());
        return out;
    }
    // Lists each pooled object in the order it was made, active or not, so a test can read from it
    // both how many effects there were and whom they were put on.
    std::vector<Transform*> Parents(const std::string& key) const {
        std::vector<Transform*> out;
        if (const auto* list = ObjectPool::Instance(f.world).List(key))
            for (const Ref<GameObject>& go : *list) out.push_back(go->transform()->parent());
        return out;
    }
    // num is the number of such hits that empties a full bar: each takes 1/num of it, 15 for an
    // ordinary hit and 6 for a boss.
    void Hits(int count, int num) {
        for (int i = 0; i < count; ++i) f.hero->Die(num);
    }
};

}  // namespace

// The aim point sits at (0, 2, 1.2); the reach is 1.5; a money node's near face is 0.6 before its
// centre. Each case has a scene of its own; one scene at a time, since the managers are single instances.
TEST(HeroSearch, TheMeleeSearchFindsEveryKindOfTargetInReachAndNothingElse) {
    struct Case {
        const char* what;
        std::function<GameObject*(PlayerFixture&)> build;
        bool target;
    };
    // The node at z 3.2 has its face at 2.6, 1.4 from the aim point. At 3.28 the face is at 2.68
    // and 1.48 away, just inside the reach of 1.5.
    const Case cases[] = {
        {"node in reach", [](PlayerFixture& p) { return p.AddNode(ResourceType::Money, {0, 1, 3.2f})->gameObject(); },
         true},
        {"node at the edge of reach",
         [](PlayerFixture& p) { return p.AddNode(ResourceType::Money, {0, 1, 3.28f})->gameObject(); }, true},
        {"fence", [](PlayerFixture& p) { return p.AddFence(1, {1.2f, 1, 1.5f})->gameObject(); }, true},
        {"door", [](PlayerFixture& p) { return p.AddDoor({-1.5f, 1, 1})->gameObject(); }, true},
        {"bystander", [](PlayerFixture& p) { return p.AddCharacter("Ordinary", {0, 1, 2.5f})->gameObject(); }, true},
        {"police", [](PlayerFixture& p) { return p.AddCharacter("Police", {0, 1, 2.5f})->gameObject(); }, true},
        {"plain box", [](PlayerFixture& p) { return p.AddWall({0, 1, 2.5f}, Vector3(1), "Untagged"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerFixture p;
        // Levels count from 1 and the lists from 0, so weapon level 3 shows arms[2] and gun level
        // 2 is gun[1].
        p.SetLevels(3, 2);
        // The gun is out beforehand, so that a found target has something to put away and a plain
        // box can be seen to leave it alone.
        p.hero->gun[1]->SetActive(true);
        GameObject* go = c.build(p);
        p.Frame();
        std::vector<GameObject*> found;
        for (const Ref<Collider>& r : p.hero->facilityColliders) found.push_back(r->gameObject());
        // The list holds whatever the query touched. Being in it does not start an attack; the
        // kind of object decides that.
        EXPECT_NE(std::find(found.begin(), found.end(), go), found.end()) << "kept in the list either way";
        EXPECT_EQ(p.Code(), c.target ? 2 : 0);
        EXPECT_EQ(PlayerFixture::Shown(p.hero->arms), (std::vector<bool>{false, false, c.target, false, false}));
        EXPECT_EQ(p.hero->gun[1]->activeSelf(), !c.target);
    }

}

TEST_F(HeroCombatTest, NodesOutOfReachOrSwitchedOffAreNotFound) {
    // Its near face is at z 2.8, 1.6 from the aim point and so just beyond the reach of 1.5. The
    // hidden node is well within reach and is left out for being inactive alone.
    Good* far = f.AddNode(ResourceType::Money, {0, 1, 3.4f});
    Good* hidden = f.AddNode(ResourceType::Money, {0, 1, 2});
    hidden->gameObject()->SetActive(false);
    f.Frame();
    // Without this an empty list would pass the loop below and hide a search that never ran.
    ASSERT_FALSE(Found().empty()) << "the hero's own capsule is in reach";
    for (GameObject* go : Found()) {
        EXPECT_NE(go, far->gameObject());
        EXPECT_NE(go, hidden->gameObject());
    }
    EXPECT_EQ(f.Code(), 0);
}

TEST_F(HeroCombatTest, ABlowHitsEveryTargetInQueryOrderAndMakesOneSlash) {
    // Made in an order unlike their distances, which the query does not follow.
    Disappear* door = f.AddDoor({1.2f, 1, 1.3f});
    Good* energy = f.AddNode(ResourceType::Energy, {0.1f, 1, 2.2f});
    Ordinary* bystander = f.AddCharacter("Ordinary", {-1.2f, 1, 1.5f});
    Good* ore = f.AddNode(ResourceType::YellowOre, {-1.0f, 1, 2.6f});
    Fence* fence = f.AddFence(1, {2.6f, 1, -0.2f});  // clear of the hero's capsule
    Good* gear = f.AddNode(ResourceType::Gear, {1.2f, 1, 2.6f});
    f.Frame();
    // Drops what building the scene and the first frame played, so that the next list holds the
    // sounds of the blow alone.
    f.TakeSounds();

    f.hero->Tap();
    EXPECT_EQ(f.TakeSounds(), (Strings{"frostimpact", "Fall", "Hit_01", "Stone", "frostimpact", "frostimpact"}))
        << "door, node, bystander, node, fence (its own break sound), node";
    for (Good* node : {energy, ore, gear}) EXPECT_TRUE(Tweens::IsTweening(node->transform())) << "squashing";
    // The door and the nodes survive the blow and are squashed, while the fence breaks at once;
    // all of them are seen here by their running tweens.
    EXPECT_TRUE(Tweens::IsTweening(door->transform()));
    EXPECT_TRUE(Tweens::IsTweening(fence->transform())) << "breaking";

    // A hit effect on the door and each node from the hero, and the fence's own.
    EXPECT_EQ(Parents("Blow"), (std::vector<Transform*>{door->transform(), energy->transform(), ore->transform(),
                                                         fence->transform(), gear->transform()}));
    const auto& blows = *ObjectPool::Instance(f.world).List("Blow");
    EXPECT_EQ(blows[0]->transform()->localPosition(), Vector3(0, 1, 0)) << "the template's own position";
    EXPECT_EQ(blows[0]->transform()->localScale(), Vector3(2));
    EXPECT_TRUE(blows[0]->activeSelf());

    // One slash on the hero.
    ASSERT_EQ(Parents("Knife"), (std::vector<Transform*>{t}));
    Transform* slash = ObjectPool::Instance(f.world).List("Knife")->front()->transform();
    EXPECT_EQ(slash->localPosition(), f.hero->eff->transform()->localPosition()) << "the template's own offset";
    EXPECT_LT(Math::Angle(slash->localRotation(), Math::Euler(0, -35.636f, 224.46f)), 0.01f);

    // The bystander was turned to face the hero, level.
    const Vector3 toHero = Math::Normalized(Vector3(0, 1, 0) - bystander->transform()->position());
    EXPECT_NEAR(glm::dot(bystander->transform()->forward(), toHero), 1, 1e-5f);

    // A target gone inactive since the search takes no hit; a blow with nothing left still slashes.
    ore->gameObject()->SetActive(false);
    f.hero->Tap();
    const Strings second = f.TakeSounds();
    // Of these targets the yellow ore alone sounds "Stone", so its absence shows that the blow
    // skipped the inactive node still in the list.
    EXPECT_EQ(std::count(second.begin(), second.end(), "Stone"), 0);
    EXPECT_EQ(ObjectPool::Instance(f.world).List("Knife")->size(), 2u) << "the first slash is still out";
}

TEST_F(HeroCombatTest, ABlowWithNothingInReachStillSlashes) {
    f.hero->Tap();
    EXPECT_TRUE(f.Sounds().empty());
    EXPECT_EQ(Parents("Knife"), (std::vector<Transform*>{t}));
}

TEST_F(HeroCombatTest, ReleaseNearPoliceTurnsOnceAndShoots) {
    f.SetLevels(1, 2);
    Ordinary* police = f.AddCharacter("Police", {4, 1, 4});
    f.AddCharacter("Ordinary", {-3, 1, 3});  // a bystander in range is not on the police layer
    Release();
    EXPECT_EQ(f.knob->downType, ConfigEnum::Default);
    ASSERT_EQ(f.hero->colliders.size(), 1u);
    EXPECT_EQ(f.hero->colliders[0]->gameObject(), police->gameObject());
    // The police stands 4 to the right and 4 ahead, which makes a yaw of 45 degrees. The pitch
    // stays at 0.
    EXPECT_NEAR(t->eulerAngles().y, 45, 1e-3f);
    EXPECT_NEAR(t->eulerAngles().x, 0, 1e-3f);
    EXPECT_EQ(PlayerFixture::Shown(f.hero->gun), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(f.Code(), 6);
    EXPECT_TRUE(f.ui->eff->activeSelf()) << "no refill";

    // No re-aim until the next release.
    police->transform()->SetPosition({-4, 1, 4});
    f.Run(0.5);
    EXPECT_NEAR(t->eulerAngles().y, 45, 1e-3f);
    EXPECT_EQ(f.Code(), 6);
}

// The node's face is 0.7 from the aim point, and the police is in gun range at the same time.
// Melee wins: the attack code is set and no gun is shown.
TEST_F(HeroCombatTest, ReleaseNearPoliceWithAMeleeTargetInReachFightsInMelee) {
    f.AddCharacter("Police", {4, 1, 4});
    f.AddNode(ResourceType::Money, {0, 1, 2.5f});
    Release();
    EXPECT_EQ(f.Code(), 2);
    EXPECT_EQ(PlayerFixture::Shown(f.hero->gun), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(f.hero->arms[0]->activeSelf());
}

TEST_F(HeroCombatTest, ReleaseWithoutPoliceRefillsTheBarOverThreeSecondsAndResetsTheCount) {
    // Nine hits of 1/15 take 0.6 off the bar and leave 0.4.
    Hits(9, 15);
    EXPECT_NEAR(f.bar->fillAmount(), 0.4f, 1e-5f);
    EXPECT_TRUE(f.hero->blood->activeSelf());
    Release();
    EXPECT_FALSE(f.ui->eff->activeSelf());
    EXPECT_TRUE(f.hero->colliders.empty());

    float last = f.bar->fillAmount();
    for (int i = 0; i < 140; ++i) {
        // Frames 10, 50, 90 and 130. With the nine from before they make 13, two short of a fall,
        // and the refill must not let the bar drop at any of them.
        if (i % 40 == 10) f.hero->Die(15);  // four hits during the refill
        f.Frame();
        EXPECT_GE(f.bar->fillAmount(), last) << "frame " << i;
        last = f.bar->fillAmount();
    }
    EXPECT_EQ(f.hero->tapNum, 13) << "still counted until the refill ends";
    EXPECT_TRUE(f.hero->blood->activeSelf());
    f.Run(0.2);
    EXPECT_FLOAT_EQ(f.bar->fillAmount(), 1);
    EXPECT_EQ(f.hero->tapNum, 0);
    EXPECT_FALSE(f.hero->blood->activeSelf());

    // A full count again: fourteen hits do not fell the hero, the fifteenth does.
    Hits(14, 15);
    EXPECT_FALSE(f.hero->isDie);
    f.hero->Die(15);
    EXPECT_TRUE(f.hero->isDie);
}

// One count is kept for both kinds and compared with the num of the latest hit. Five ordinary hits
// leave about 0.67 on the bar, and a boss hit then makes the count 6, which fells the hero
// although a sixth less would still leave 0.5.
TEST(HeroHits, FifteenOrdinaryOrSixBossHitsFellTheHeroAndTheCountMixesBoth) {
    struct Case {
        const char* what;
        std::vector<int> hits;                  // num of each hit
    };
    const Case cases[] = {
        {"fifteen ordinary", std::vector<int>(15, 15)},
        {"six boss", std::vector<int>(6, 6)},
        {"five ordinary, then one boss", {15, 15, 15, 15, 15, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerFixture p;
        p.Frame();
        float fill = 1;
        // Leaves the last hit out, since the hero must still be standing after each of these.
        for (size_t i = 0; i + 1 < c.hits.size(); ++i) {
            p.hero->Die(c.hits[i]);
            fill -= 1.0f / float(c.hits[i]);
            EXPECT_FALSE(p.hero->isDie) << "hit " << i + 1;
            EXPECT_NEAR(p.bar->fillAmount(), fill, 1e-5f);
            EXPECT_TRUE(p.hero->blood->activeSelf());
        }
        // Clears the sounds of the earlier hits, so that the fall can be seen to play "Die" and
        // nothing else.
        p.TakeSounds();
        p.hero->Die(c.hits.back());
        EXPECT_TRUE(p.hero->isDie);
        EXPECT_EQ(p.Code(), 5);
        EXPECT_EQ(p.bar->fillAmount(), 0);
        EXPECT_EQ(p.hero->tapNum, 0);
        EXPECT_FALSE(p.hero->blood->activeSelf());
        EXPECT_FALSE(p.ui->eff->activeSelf());
        EXPECT_FALSE(p.capsule->enabled());
        EXPECT_EQ(p.TakeSounds(), (Strings{"Die"}));
    }
}

TEST_F(HeroCombatTest, DownTheHeroDoesNothingAndComesBackAtItsStartFiveSecondsLater) {
    // Walk off the start, then fall next to a node.
    f.Drag(f.home, f.home + Vector2(1000, 0));
    f.Run(0.6);
    // Within reach straight ahead, so a hero that still searched while down would switch to the
    // attack code 2.
    f.AddNode(ResourceType::Money, t->position() + t->forward() * 2.0f);
    const Quaternion facing = t->rotation();
    Hits(15, 15);
    const Vector3 fellAt = t->position();
    // Makes sure the hero really walked; otherwise the check for the return to the start could
    // pass without any move.
    ASSERT_GT(Math::Distance(fellAt, Vector3(0, 1, 0)), 1.0f);

    f.Run(4.9);
    EXPECT_TRUE(f.hero->isDie);
    EXPECT_EQ(t->position(), fellAt) << "no move step while down";
    EXPECT_EQ(f.Code(), 5) << "no melee search while down";
    // The drag is still held, so the hero stays put because it is down and not for want of input.
    EXPECT_EQ(f.knob->downType, ConfigEnum::Move);
    f.hero->Die(6);
    EXPECT_EQ(f.hero->tapNum, 0) << "a hit while down does not count";
    EXPECT_EQ(f.bar->fillAmount(), 0);

    // Let go before the comeback at 5 s. With the drag still held the hero would walk off again at
    // once, and neither its position nor code 0 could be checked.
    f.events().PointerUp(f.home + Vector2(1000, 0));
    f.Run(0.2);
    EXPECT_FALSE(f.hero->isDie);
    EXPECT_EQ(t->localPosition(), Vector3(0, 1, 0)) << "the respawn point";
    EXPECT_LT(Math::Angle(t->rotation(), facing), 1e-3f) << "the rotation stays";
    EXPECT_FLOAT_EQ(f.bar->fillAmount(), 1);
    EXPECT_FALSE(f.hero->blood->activeSelf());
    EXPECT_TRUE(f.capsule->enabled());
    EXPECT_EQ(f.Code(), 0);
}
