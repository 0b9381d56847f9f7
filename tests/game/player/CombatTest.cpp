// Police, bullets and the characters the hero beats, in the HUD scene of the world tests: the
// shipped hero, the bullet kind on GameControl (slowed to 10 units a second and kept for 30 s, so
// that flights are easy to follow), and the bystander and police kinds.

#include "content/Catalog.h"
#include "content/GameTypes.h"
#include "game/core/Config.h"
#include "game/player/GameControl.h"
#include "game/player/FailWait.h"
#include "game/player/Ordinary.h"
#include "game/player/ParticleCollisionInstance.h"
#include "game/player/PoliceManager.h"
#include "game/player/PoliceWatch.h"
#include "game/player/Projectile.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SaveStore.h"
#include "tests/support/HudFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One step at 60 frames a second. Tests run a single one where start-up or one update has to have
// happened and nothing more.
constexpr float frame = 1.0f / 60.0f;

// Members are initialised in the order they stand, so f comes first: heroBar reads f.hero and the
// constructor builds the bullet in f.world. The pointers are borrowed from that world and last for
// one test.
struct CombatTest : ::testing::Test {
    HudFixture f;
    GameControl* control = nullptr;
    GameObject* bullet = nullptr;             // the template
    Image* heroBar = f.hero->bloodBar;

    // The template must be built before BulletTemplate() can look up its Projectile. A test that
    // wants another speed or lifetime changes the template before its first shot, so that the
    // spawned bullets start with the new values.
    CombatTest() {
        bullet = BuildBullet(f.world, f.templates);
        BulletTemplate()->shootSpeed = 10;
        BulletTemplate()->lifetime = 30;
        control = f.world.CreateGameObject("GameControl")->AddComponent<GameControl>();
        control->bullet = bullet;
    }
    Projectile* BulletTemplate() { return bullet->GetComponent<Projectile>(); }

    // Borrowed pointers to the parts of one placed character that the tests read. Both police and
    // muzzle are null for a bystander, so use them just where a range was passed to AddCharacter.
    struct Character {
        Ordinary* ordinary;
        PoliceManager* police;                // none for a bystander
        Animator* anim;
        CapsuleCollider* capsule;
        Transform* muzzle;
    };
    // A bystander (tag "Ordinary") or, with a range, a police (tag "Police", layer 6) with its muzzle.
    Character AddCharacter(const std::string& name, const Vector3& at, ResourceType type = ResourceType::Money,
                           int modelValue = 100, float policeRange = 0) {
        // The range picks the kind, not the name: an "Alien" added with the default range of 0 is
        // a bystander. Bullets still hurt it, because they go by the name.
        GameObject* go = f.Place(policeRange > 0 ? PrefabKind::police : PrefabKind::bystander, at, name);
        Ordinary* ordinary = go->GetComponent<Ordinary>();
        ordinary->resourceType = type;
        ordinary->modelValue = modelValue;
        PoliceManager* police = go->GetComponent<PoliceManager>();
        if (police) police->serveRadius = policeRange;
        return {ordinary, police, go->GetComponent<Animator>(), go->GetComponent<CapsuleCollider>(),
                police ? police->bulletPos->transform() : nullptr};
    }

    // The character's animator code: 0 is normal, 1 is shared by a police that aims and a
    // character that was just hit, 2 is knocked down. A 1 on a police therefore does not tell
    // which of the two wrote it.
    static int Code(const Character& c) { return c.anim->GetInteger("Ordinary"); }
    int HeroCode() const { return f.heroAnim->GetInteger("Player"); }

    std::vector<GameObject*> Pooled(const std::string& key, bool activeOnly = true) const {
        return Pooled(f.world, key, activeOnly);
    }
    // Takes the world as an argument so that CombatPayout, which builds a fixture per case and is
    // not a CombatTest, can use it as well.
    static std::vector<GameObject*> Pooled(const World& world, const std::string& key, bool activeOnly = true) {
        std::vector<GameObject*> out;
        // The pool has no list for a key that was never spawned, and that counts as empty here.
        // Returned objects stay in the list switched off, so activeOnly separates what is out now
        // from what was ever made.
        if (const auto* list = ObjectPool::Instance(world).List(key))
            for (const Ref<GameObject>& go : *list)
                if (go && (!activeOnly || go->activeSelf())) out.push_back(go.Get());
        return out;
    }
    // Does by hand what a shooting clip leads to: a pooled bullet under the muzzle, at its origin.
    // The muzzle's name and direction then decide the damage and the flight.
    Transform* Shoot(Transform* muzzle) {
        Transform* shot = ObjectPool::Instance(f.world).Spawn("bullet", bullet, Vector3(0), muzzle);
        // Without this the bullet would keep the turn of its template and not fly along the
        // muzzle's forward axis.
        shot->SetLocalRotation(Math::Identity());
        return shot;
    }
    // Delivers the particle collision message directly, through the base class, so that damage can
    // be checked without waiting for a flight or a physics step.
    static void Hit(GameObject& shot, GameObject& other) {
        static_cast<Component*>(shot.GetComponent<ParticleCollisionInstance>())->OnParticleCollision(&other);
    }
    // The angle in degrees between where from looks and the straight line to the point. It counts
    // pitch as well as yaw, so the points passed in lie at the character's own height.
    static float AngleToward(const Transform& from, const Vector3& point) {
        return Math::Angle(from.rotation(), Math::LookRotation(point - from.position(), Math::Up));
    }
};

// ---- police

TEST_F(CombatTest, PoliceFaceTheHeroEveryFrameInRangeAndWriteZeroTheFrameItLeaves) {
    control->bullet = nullptr;                 // aiming only
    Character police = AddCharacter("Alien", Vector3(0, 0, 10), ResourceType::Money, 100, 5);
    // About 31.6 units from the police, far beyond its radius of 5, so the first code is a plain
    // 0.
    f.PlaceHeroAt(Vector3(30, 0, 0));
    f.Run(frame);
    EXPECT_EQ(Code(police), 0);

    // These lie about 3.6, 3.2 and 3 units from the police, on different sides of it, so each
    // frame needs a new turn and an aim kept from the frame before would fail.
    const Vector3 spots[] = {{3, 0, 8}, {-3, 0, 9}, {0, 0, 13}};
    for (const Vector3& spot : spots) {
        f.PlaceHeroAt(spot);
        f.Run(frame);
        SCOPED_TRACE(testing::Message() << "hero at " << spot.x << ", " << spot.z);
        EXPECT_EQ(Code(police), 1);
        EXPECT_LT(AngleToward(*police.ordinary->transform(), spot), 0.5f);
        ASSERT_EQ(police.police->colliders.size(), 1u);
        EXPECT_EQ(police.police->colliders[0]->gameObject(), f.hero->gameObject());
    }
    // Kept to show that leaving the range changes the code and the found list but not the
    // rotation. The next spot is 6 units away against a radius of 5.
    const Quaternion aimed = police.ordinary->transform()->rotation();
    f.PlaceHeroAt(Vector3(0, 0, 16));
    f.Run(frame);
    EXPECT_EQ(Code(police), 0) << "written in the frame the hero left";
    EXPECT_TRUE(police.police->colliders.empty());
    EXPECT_EQ(police.ordinary->transform()->rotation(), aimed);
}

// A police far from the hero leaves the frame's updates; every frame its aim is still what a
// query of its own would find, whether the hero, the police or its radius moved, or a hit wrote
// its animator.
TEST_F(CombatTest, APoliceOutOfTheUpdatesAimsTheFrameTheHeroComesInReach) {
    control->bullet = nullptr;                 // aiming only
    Character police = AddCharacter("Alien", Vector3(0, 0, 10), ResourceType::Money, 100, 5);
    PhysicsWorld& physics = f.world.Get<PhysicsWorld>();
    const PoliceWatch& watch = f.world.Get<PoliceWatch>();
    // Asks physics afresh with the police's own centre, radius and mask, and compares the answer
    // with the code it wrote. The size of the hero's collider thus needs no allowance in the test.
    auto expectAsAQueryFinds = [&](const std::string& when) {
        const bool near = !physics.OverlapSphere(police.police->transform()->position(), police.police->serveRadius,
                                                 PoliceManager::heroMask).empty();
        EXPECT_EQ(Code(police), near ? 1 : 0) << when;
    };
    f.PlaceHeroAt(Vector3(0, 0, 40));
    f.Run(3 * frame);
    EXPECT_EQ(watch.RestingCount(), 1u);
    // Guards the loop below: if the query never found the hero, each comparison would pass with 0
    // on both sides and prove nothing.
    bool aimed = false;
    for (float z = 40; z >= 8; z -= 0.25f) {    // walking in, a quarter of a unit a frame
        f.PlaceHeroAt(Vector3(0, 0, z));
        f.Run(frame);
        expectAsAQueryFinds("hero at z " + std::to_string(z));
        aimed = aimed || Code(police) == 1;
    }
    EXPECT_TRUE(aimed);
    // 15 units from the police, so it can rest again. The steps below then each break one
    // condition of that rest: a radius of 16 reaches the hero, and so does a police moved to z 22,
    // 3 units away.
    f.PlaceHeroAt(Vector3(0, 0, 25));
    f.Run(2 * frame);
    EXPECT_EQ(watch.RestingCount(), 1u);

    police.police->serveRadius = 16;
    f.Run(frame);
    expectAsAQueryFinds("after a wider radius");
    police.police->serveRadius = 5;
    // One frame could still be the one that writes the 0; the second lets the police go back to
    // rest, so that the next change has to wake it.
    f.Run(2 * frame);
    police.ordinary->transform()->SetPosition(Vector3(0, 0, 22));
    f.Run(frame);
    expectAsAQueryFinds("after the police moved");
    police.ordinary->transform()->SetPosition(Vector3(0, 0, 10));
    f.Run(2 * frame);
    ASSERT_EQ(watch.RestingCount(), 1u);

    police.ordinary->Tap();                     // a far shot: the hit clip's code, written back at once
    EXPECT_EQ(Code(police), 1);
    // The hit left a 1 on a resting police with no hero in range. Had the write not woken it, the
    // code would stay at 1 and the police would seem to aim.
    f.Run(frame);
    EXPECT_EQ(Code(police), 0);
}

// Resting police that asked while the hero's layer stood at one stamp, and those that asked at
// different ones, each wake for a write to their own radius alone.
TEST_F(CombatTest, RestingPoliceWakeForTheirOwnRadiusWhetherTheyAskedTogetherOrApart) {
    control->bullet = nullptr;                 // aiming only
    const PoliceWatch& watch = f.world.Get<PoliceWatch>();
    Character north = AddCharacter("Alien", Vector3(0, 0, 10), ResourceType::Money, 100, 5);
    Character south = AddCharacter("Alien", Vector3(0, 0, -10), ResourceType::Money, 100, 5);
    // The hero stands 10 units from both, twice their radius, so both go to rest on the same
    // answer.
    f.PlaceHeroAt(Vector3(0, 0, 0));
    f.Run(3 * frame);
    ASSERT_EQ(watch.RestingCount(), 2u);

    // 12 reaches over the 10 units to the hero for the southern police alone. The northern one
    // keeps its 5 and must stay at 0.
    south.police->serveRadius = 12;            // asked together
    f.Run(frame);
    EXPECT_EQ(Code(south), 1);
    EXPECT_EQ(Code(north), 0);
    south.police->serveRadius = 5;
    f.Run(2 * frame);
    ASSERT_EQ(watch.RestingCount(), 2u);

    f.PlaceHeroAt(Vector3(0, 0, 0.5f));       // within both rooms: they rest on
    f.Run(frame);
    ASSERT_EQ(watch.RestingCount(), 2u);
    // It is 20 units from the hero and first asks after the hero's small move, while the other two
    // asked before it. That gives resting police with different stamps.
    Character east = AddCharacter("Alien", Vector3(20, 0, 0.5f), ResourceType::Money, 100, 5);
    f.Run(2 * frame);
    ASSERT_EQ(watch.RestingCount(), 3u);

    struct Case { Character* police; float radius; };
    // Each radius is just over the distance to the hero at z 0.5: 9.5 for north, 20 for east and
    // 10.5 for south.
    const Case cases[] = {{&north, 10}, {&east, 21}, {&south, 11}};
    for (const Case& c : cases) {               // asked apart
        SCOPED_TRACE(testing::Message() << "radius " << c.radius);
        // Checked before the write, so it also shows that the cases already run did not wake this
        // police: south must still read 0 after north and east have begun to aim.
        EXPECT_EQ(Code(*c.police), 0);
        c.police->police->serveRadius = c.radius;
        f.Run(frame);
        EXPECT_EQ(Code(*c.police), 1);
    }
}

TEST_F(CombatTest, PoliceShootFromTheirClipEverySecondUnderTheMuzzle) {
    BulletTemplate()->shootSpeed = 0;          // shots stay at the muzzle
    // A shot that rests at the muzzle could otherwise touch something and be returned, and the
    // counts below would come out too low.
    bullet->GetComponent<ParticleSystem>()->collides = false;
    Character police = AddCharacter("Alien", Vector3(0, 0, 5), ResourceType::Money, 100, 8);
    f.Run(0.3);
    EXPECT_EQ(Code(police), 1);
    EXPECT_TRUE(Pooled("bullet").empty()) << "the clip shoots 0.4 s in";
    // The total is now 0.5 s, past the shot at 0.4 s. The next second ends at 1.5 s and takes in
    // just one more, at 1.4 s.
    f.Run(0.2);
    std::vector<GameObject*> shots = Pooled("bullet");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->transform()->parent(), police.muzzle);
    EXPECT_EQ(shots[0]->transform()->localPosition(), Vector3(0));
    EXPECT_EQ(shots[0]->transform()->localRotation(), Math::Identity()) << "not the template's turn";
    f.Run(1.0);
    EXPECT_EQ(Pooled("bullet").size(), 2u) << "the clip loops";
}

// ---- characters

TEST_F(CombatTest, TheThirdHitKnocksDownAndThePayoutFollowsHalfASecondLater) {
    Character man = AddCharacter("Man", Vector3(2, 0, 4), ResourceType::Money, 100);
    f.Run(frame);
    // Puts the hero in its attack state by hand, so that the 0 expected after the third hit must
    // have been written by the knock-down.
    f.heroAnim->SetInteger("Player", 2);
    // A hit takes 0.4 of the bar: 1, 0.6, 0.2, and then 0, where the third hit stops and does not
    // go to -0.2.
    const float fills[] = {0.6f, 0.2f, 0};
    for (int hit = 0; hit < 3; ++hit) {
        man.ordinary->Tap();
        SCOPED_TRACE("hit " + std::to_string(hit + 1));
        EXPECT_NEAR(man.ordinary->bloodBar->fillAmount(), fills[hit], 1e-5f);
        EXPECT_EQ(Code(man), hit < 2 ? 1 : 2);
        EXPECT_EQ(man.ordinary->blood->activeSelf(), hit < 2);
        // The count goes back to 0 at the knock-down itself, not when the character stands up, so
        // 0 can mean either untouched or down.
        EXPECT_EQ(man.ordinary->tapNum, hit < 2 ? hit + 1 : 0);
    }
    EXPECT_TRUE(man.ordinary->eff->activeSelf());
    EXPECT_FALSE(man.capsule->enabled());
    EXPECT_EQ(HeroCode(), 0);

    // One hit label per hit over the character, its picture hidden.
    const std::vector<GameObject*> hits = Pooled("Blood");
    ASSERT_EQ(hits.size(), 3u);
    for (GameObject* label : hits) {
        EXPECT_EQ(label->transform()->parent(), f.ui->valueParent.Get());
        EXPECT_EQ(label->transform()->localPosition(), Vector3(2, 5, 4));
        EXPECT_FALSE(label->GetComponent<Up>()->money->gameObject()->activeSelf());
    }

    // 0.45 s and then 0.1 s more put the payment between 0.45 and 0.55 s after the knock-down.
    f.Run(0.45);
    EXPECT_TRUE(Pooled("Value").empty());
    EXPECT_EQ(f.ui->moneyText->text, "0");
    f.Run(0.1);
    EXPECT_EQ(f.ui->moneyText->text, "100");
    EXPECT_EQ(f.Stored(Keys::Money), 100);
    EXPECT_EQ(man.ordinary->value, 100);
    const std::vector<GameObject*> values = Pooled("Value");
    ASSERT_EQ(values.size(), 1u);
    Up* up = values[0]->GetComponent<Up>();
    EXPECT_EQ(up->text->text, "+100");
    EXPECT_EQ(up->money->sprite, f.ui->resourceSp[0]);
    EXPECT_EQ(up->money->rectTransform()->sizeDelta(), f.NativeSize(f.ui->resourceSp[0])) << "native size";
    EXPECT_EQ(values[0]->transform()->localPosition(), Vector3(2, 5, 4));
    const std::vector<GameObject*> cubes = Pooled("Money");
    ASSERT_EQ(cubes.size(), 1u);
    EXPECT_EQ(cubes[0]->transform()->parent(), f.ui->resourceParent.Get());
    EXPECT_EQ(cubes[0]->transform()->localPosition(), Vector3(2, 0, 4));
}

// Each case sets the double event twice, once for the knock-down and once for the payment, and the
// second alone counts. Money with a value of 40 pays 40 when the event ended in between and 80
// when it began in between.
TEST(CombatPayout, ByTypeAndByTheDoubleEventAtTheMomentOfPayment) {
    struct Case {
        ResourceType type;
        bool doubleAtKnockDown, doubleAtPayout;
        int money, gear;                       // counters afterwards
    };
    const Case cases[] = {
        {ResourceType::Money, false, false, 40, 0},  {ResourceType::Money, false, true, 80, 0},
        {ResourceType::Money, true, false, 40, 0},   {ResourceType::Gear, false, false, 0, 40},
        {ResourceType::Gear, true, true, 0, 80},     {ResourceType::Energy, false, true, 0, 0},
        {ResourceType::YellowOre, false, false, 0, 0}, {ResourceType::RedOre, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        // A scene per case, so that the counters and the store start empty and the expected sums
        // need no carry from earlier cases.
        HudFixture g;
        SCOPED_TRACE(std::string(ResourceName(c.type)) + (c.doubleAtPayout ? " doubled" : ""));
        Ordinary* man = g.Place(PrefabKind::bystander, Vector3(0, 0, 20), "Man")->GetComponent<Ordinary>();
        man->resourceType = c.type;
        man->modelValue = 40;
        g.Run(frame);

        g.events->isDouble = c.doubleAtKnockDown;
        // Three hits knock the character down while the first flag stands. The flag is then
        // changed within the half second before the payment.
        for (int i = 0; i < 3; ++i) man->Tap();
        g.events->isDouble = c.doubleAtPayout;
        g.Run(0.55);
        EXPECT_EQ(g.save->money, c.money);
        EXPECT_EQ(g.save->gear, c.gear);
        EXPECT_EQ(g.ui->moneyText->text, std::to_string(c.money));
        EXPECT_EQ(g.ui->gearText->text, std::to_string(c.gear));
        // Stored gives -999999 for a key that holds nothing. A sum of 0 therefore expects that
        // mark and not a stored 0, which would mean that a payout had been written.
        EXPECT_EQ(g.Stored(ResourceName(c.type)), c.money + c.gear > 0 ? c.money + c.gear : -999999)
            << "nothing written for ores and energy";
        // The label follows the doubling even where no counter does: energy credits nothing but
        // still shows +80.
        const int shown = c.doubleAtPayout ? 80 : 40;
        const std::vector<GameObject*> values = CombatTest::Pooled(g.world, "Value");
        ASSERT_EQ(values.size(), 1u);
        EXPECT_EQ(values[0]->GetComponent<Up>()->text->text, "+" + std::to_string(shown));
        EXPECT_EQ(CombatTest::Pooled(g.world, std::string(ResourceName(c.type))).size(), 1u)
            << "the cube drops whatever the type";
    }
}

TEST_F(CombatTest, DoublingAHugeValueHoldsAtTheLimit) {
    // Doubled, this is 4,000,000,000, more than an int can hold. The payout stops at 2,147,483,647
    // instead of wrapping to a negative number, and the gear counter, which starts at 0, ends at
    // the same limit.
    Character man = AddCharacter("Man", Vector3(0, 0, 4), ResourceType::Gear, 2'000'000'000);
    f.Run(frame);
    f.events->isDouble = true;
    for (int i = 0; i < 3; ++i) man.ordinary->Tap();
    f.Run(0.55);
    EXPECT_EQ(man.ordinary->value, 2147483647);
    EXPECT_EQ(f.save->gear, 2147483647);
}

TEST_F(CombatTest, DownCharactersAreOutOfReachAndPoliceStopUntilTheyStandUp20SecondsLater) {
    control->bullet = nullptr;
    Character police = AddCharacter("Alien", Vector3(0, 0, 1.6f), ResourceType::Money, 10, 6);
    f.Run(0.04);                               // takes in a physics step
    // Compares with this one capsule, because the hero's list can also hold other colliders and
    // its size alone would say nothing.
    auto inReach = [&] {
        for (const Ref<Collider>& c : f.hero->facilityColliders)
            if (c.Get() == police.capsule) return true;
        return false;
    };
    EXPECT_TRUE(inReach()) << "the hero's melee search finds it";
    EXPECT_EQ(Code(police), 1);

    // The three hits land between frames, so isDie has to be set by the third hit itself and not
    // by a later update.
    for (int i = 0; i < 3; ++i) police.ordinary->Tap();
    EXPECT_TRUE(police.police->isDie);
    const Quaternion fallen = police.ordinary->transform()->rotation();
    f.PlaceHeroAt(Vector3(1, 0, 0));           // still within reach and range
    f.Run(0.5);
    EXPECT_FALSE(inReach());
    EXPECT_EQ(Code(police), 2) << "no detection overwrites the knock-down";
    EXPECT_EQ(police.ordinary->transform()->rotation(), fallen);
    EXPECT_EQ(police.anim->clipName(), "KnockedDown");

    // A blow walks a list found earlier, so it can reach a character that is already down. Such a
    // hit must not count, restart the hit clip or show the bar again.
    police.ordinary->Tap();                    // from a search made before the knock-down
    EXPECT_EQ(police.ordinary->tapNum, 0);
    EXPECT_EQ(Code(police), 2);
    EXPECT_FALSE(police.ordinary->blood->activeSelf());

    // 0.5 s have passed, so this ends at 19.8 s and the next run at 20.05 s, on either side of the
    // 20 seconds.
    f.Run(19.3);
    EXPECT_TRUE(police.police->isDie);
    EXPECT_TRUE(police.ordinary->eff->activeSelf());
    f.Run(0.25);
    EXPECT_FALSE(police.police->isDie);
    EXPECT_FALSE(police.ordinary->eff->activeSelf());
    EXPECT_TRUE(police.capsule->enabled());
    EXPECT_FLOAT_EQ(police.ordinary->bloodBar->fillAmount(), 1);
    EXPECT_FALSE(police.ordinary->blood->activeSelf()) << "the bar waits for the next hit";
    EXPECT_EQ(Code(police), 1) << "detecting again";
    EXPECT_LT(AngleToward(*police.ordinary->transform(), Vector3(1, 0, 0)), 0.5f);

    // A full life again: three more hits.
    police.ordinary->Tap();
    // Two hits must leave it standing and the third fell it, which shows that the count started
    // again at 0 along with the bar.
    police.ordinary->Tap();
    EXPECT_FALSE(police.police->isDie);
    police.ordinary->Tap();
    EXPECT_TRUE(police.police->isDie);
}

TEST_F(CombatTest, TheHitClipRecoversToNormal) {
    Character man = AddCharacter("Man", Vector3(4, 0, 4));
    f.Run(frame);
    man.ordinary->Tap();
    // 0.3 s is before the clip's recover event and 0.55 s after it, so the return to 0 comes from
    // the clip and not from the hit.
    f.Run(0.3);
    EXPECT_EQ(Code(man), 1);
    f.Run(0.25);
    EXPECT_EQ(Code(man), 0) << "Recover, 0.45 s into the clip";
}

TEST_F(CombatTest, KnockedDownPoliceDoNotShoot) {
    BulletTemplate()->shootSpeed = 0;
    bullet->GetComponent<ParticleSystem>()->collides = false;
    Character police = AddCharacter("Alien", Vector3(0, 0, 5), ResourceType::Money, 100, 8);
    f.Run(frame);
    // Knocked down after one frame, well before the clip's first shot at 0.4 s. A clip left
    // running would have shot three times in the 3 seconds that follow.
    for (int i = 0; i < 3; ++i) police.ordinary->Tap();
    f.Run(3);
    EXPECT_TRUE(Pooled("bullet").empty());
    police.police->Bullet();                   // an event from any clip while down
    EXPECT_TRUE(Pooled("bullet").empty());
}

// ---- bullets

TEST_F(CombatTest, APoliceBulletFliesIntoTheHeroAndCostsAFifteenthOfTheBar) {
    AddCharacter("Alien", Vector3(0, 0, 6), ResourceType::Money, 100, 8);
    f.Run(0.5);                                // aims, then shoots at 0.4 s
    // The template is not in the pool's list, so the one entry is the police's shot.
    ASSERT_EQ(Pooled("bullet").size(), 1u);
    GameObject* shot = Pooled("bullet")[0];
    // Ends 1.1 s after the start, before the clip's second shot at 1.4 s, so exactly one hit can
    // have been counted.
    f.Run(0.6);                                // 4.7 units at 10 per second
    EXPECT_FALSE(shot->activeSelf()) << "returned at the hit";
    EXPECT_EQ(f.hero->tapNum, 1);
    EXPECT_NEAR(heroBar->fillAmount(), 1 - 1.0f / 15, 1e-5f);
    EXPECT_TRUE(f.hero->blood->activeSelf());
}

// The damage depends on the name of the object the bullet is under, matched exactly: "boss" takes
// a sixth, while "Boss" costs a fifteenth like any other name. Bullets used under one muzzle go
// back to the pool and may serve the next, so the share must not stick to the bullet object.
TEST_F(CombatTest, BulletsFromUnderABossCostASixth) {
    struct Case {
        const char* muzzle;
        int hitsToFall;
    };
    for (const Case c : {Case{"boss", 6}, Case{"muzzle", 15}, Case{"Boss", 15}}) {
        SCOPED_TRACE(c.muzzle);
        heroBar->SetFillAmount(1);
        f.hero->tapNum = 0;
        Transform* muzzle = f.world.CreateGameObject(c.muzzle)->transform();
        // One hit short of the fall. For the boss that is five, which leaves 1 - 5/6, about 0.17,
        // on the bar.
        for (int i = 1; i < c.hitsToFall; ++i) Hit(*Shoot(muzzle)->gameObject(), *f.hero->gameObject());
        EXPECT_NEAR(heroBar->fillAmount(), 1 - float(c.hitsToFall - 1) / float(c.hitsToFall), 1e-4f);
        EXPECT_FALSE(f.hero->isDie);
        Hit(*Shoot(muzzle)->gameObject(), *f.hero->gameObject());
        EXPECT_TRUE(f.hero->isDie);
        // The hero stands up 5 seconds after its fall. The next case needs it up, since hits on a
        // fallen hero do not count.
        f.Run(5.1);                            // the comeback
        ASSERT_FALSE(f.hero->isDie);
    }
}

TEST_F(CombatTest, ABulletHitsAnAlienAndIsReturnedByAnyHitWallsIncluded) {
    Transform* muzzle = f.world.CreateGameObject("muzzle")->transform();
    muzzle->SetPosition(Vector3(10, 1, 0));  // at the height of a character's middle
    Character alien = AddCharacter("Alien", Vector3(10, 0, 3));
    // Set 5 units to the side of the first flight, so the first bullet can meet nothing but the
    // alien.
    f.Place(PrefabKind::wall, Vector3(15, 0, 3));
    f.Run(frame);

    GameObject* first = Shoot(muzzle)->gameObject();
    // 4 units at 10 a second, enough for the 3 to the alien.
    f.Run(0.4);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(alien.ordinary->tapNum, 1) << "one hit however many steps its particle touched";
    EXPECT_NEAR(alien.ordinary->bloodBar->fillAmount(), 0.6f, 1e-5f);

    // A yaw of 90 degrees turns the muzzle's forward to +x, toward the wall 5 units away, which
    // the bullet reaches within the 0.6 s.
    muzzle->SetEulerAngles(Vector3(0, 90, 0));
    muzzle->SetPosition(Vector3(10, 1, 3));
    // The muzzle now stands where the alien is. Left active, the alien would take the second
    // bullet before it could reach the wall.
    alien.ordinary->gameObject()->SetActive(false);
    GameObject* second = Shoot(muzzle)->gameObject();
    EXPECT_EQ(second, first) << "the pool hands the same bullet out again";
    f.Run(0.6);
    EXPECT_FALSE(second->activeSelf()) << "a wall returns it too";
    EXPECT_EQ(alien.ordinary->tapNum, 1);
}

TEST_F(CombatTest, AnObstacleTriggerReturnsTheBullet) {
    // With particle collisions off, a return can come from the trigger alone.
    bullet->GetComponent<ParticleSystem>()->collides = false;
    Transform* muzzle = f.world.CreateGameObject("muzzle")->transform();
    muzzle->SetPosition(Vector3(20, 1, 0));
    f.Place(PrefabKind::obstacle, Vector3(20, 0, 3))->tag = "Untagged";  // 2 deep
    f.Place(PrefabKind::obstacle, Vector3(20, 0, 7));
    f.Run(frame);

    GameObject* shot = Shoot(muzzle)->gameObject();
    // About 4 units of flight. The untagged obstacle spans z 2 to 4, so the bullet has been inside
    // it and is past its centre.
    f.Run(0.4);
    EXPECT_TRUE(shot->activeSelf()) << "an untagged collider lets it through";
    EXPECT_GT(shot->transform()->localPosition().z, 3);
    f.Run(0.3);
    EXPECT_FALSE(shot->activeSelf());
}

TEST_F(CombatTest, TheTimedReturnComesOncePerBulletObjectLifetimeAfterItsFirstFrame) {
    BulletTemplate()->lifetime = 1;
    BulletTemplate()->shootSpeed = 1;
    bullet->GetComponent<ParticleSystem>()->collides = false;
    Transform* muzzle = f.world.CreateGameObject("muzzle")->transform();
    muzzle->SetPosition(Vector3(-40, 0, 0));

    GameObject* shot = Shoot(muzzle)->gameObject();
    f.Run(0.5);
    // The object's clock runs on through this return: it is back at 0.5 s, out again at 0.6 s,
    // still active at 0.95 s and returned at 1.05 s. Counted from the second spawn, the return
    // would come at about 1.6 s.
    ObjectPool::Instance(f.world).UnSpawn(shot);
    f.Run(0.1);
    ASSERT_EQ(Shoot(muzzle)->gameObject(), shot);
    f.Run(0.35);
    EXPECT_TRUE(shot->activeSelf());
    f.Run(0.1);
    EXPECT_FALSE(shot->activeSelf()) << "a second from the object's first frame, not from this spawn";

    ASSERT_EQ(Shoot(muzzle)->gameObject(), shot);
    // Three seconds at 1 unit a second leave it at z 3, well past the lifetime of 1 second. A
    // bullet that has used up its timed return flies on until something else returns it.
    f.Run(3);
    EXPECT_TRUE(shot->activeSelf()) << "no second timed return";
    EXPECT_NEAR(shot->transform()->localPosition().z, 3, 0.05f);
}

TEST_F(CombatTest, Alien6TakesHitsOnlyAtGunLevel3AndShowsTheTipOtherwise) {
    struct Case {
        int gunLevel;
        Language language;
        const char* tip;                       // none: hit
    };
    const Case cases[] = {
        {1, Language::CN, "需要等级3"}, {2, Language::EN, "NEED LV3"},
        {1, Language::TW, "需要等級3"}, {3, Language::EN, nullptr},
    };
    Transform* muzzle = f.world.CreateGameObject("muzzle")->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE("gun level " + std::to_string(c.gunLevel));
        // A new character per case, so that tapNum starts at 0 and the expected count does not
        // depend on the cases before.
        Character alien = AddCharacter("Alien-6", Vector3(0, 0, 30));
        f.Run(frame);
        // The level goes into the store first, because Init then reads it from there; the other
        // order would leave the last case's level in force.
        f.world.save.Save(Keys::GunLevel, c.gunLevel);
        f.save->Init();
        f.localization->SetLanguageIsChinese(c.language);
        // Switches off and empties what the case before may have shown. Otherwise the final case,
        // which expects no tip, would find the old one.
        f.ui->eff->SetActive(false);
        f.ui->armsLevelImg->gameObject()->SetActive(false);
        f.ui->text->text = "";
        f.ui->armsLevelImg->sprite = "";

        GameObject* shot = Shoot(muzzle)->gameObject();
        Hit(*shot, *alien.ordinary->gameObject());
        // The bullet is used up whether or not the hit counts.
        EXPECT_FALSE(shot->activeSelf());
        EXPECT_EQ(alien.ordinary->tapNum, c.tip ? 0 : 1);
        EXPECT_EQ(f.ui->eff->activeSelf(), c.tip != nullptr);
        EXPECT_EQ(f.ui->armsLevelImg->gameObject()->activeSelf(), c.tip != nullptr);
        EXPECT_EQ(f.ui->text->text, c.tip ? c.tip : "");
        if (c.tip) {
            // The sprite list starts at 0, so index 2 is the gun of level 3, the level that is
            // needed and not the one the player has.
            EXPECT_EQ(f.ui->armsLevelImg->sprite, f.ui->gunSp[2]);
            EXPECT_EQ(f.ui->armsLevelImg->rectTransform()->sizeDelta(), f.NativeSize(f.ui->gunSp[2]));
            EXPECT_TRUE(f.ui->faceText.IsPlaying());
            EXPECT_TRUE(f.ui->localMoveText.IsPlaying());
            EXPECT_TRUE(f.ui->faceImage.IsPlaying());
        }
    }
}

// "alien" differs from a name that takes damage by its case and "Alien 1" by its ending. Both
// still return the bullet, so a name that does not match costs the shot but no life.
TEST_F(CombatTest, OnlyExactNamesTakeDamage) {
    Transform* muzzle = f.world.CreateGameObject("muzzle")->transform();
    Character named = AddCharacter("alien", Vector3(0, 0, 30));
    Character bystander = AddCharacter("Alien 1", Vector3(0, 0, 32));
    f.Run(frame);
    for (Character* c : {&named, &bystander}) {
        GameObject* shot = Shoot(muzzle)->gameObject();
        Hit(*shot, *c->ordinary->gameObject());
        EXPECT_FALSE(shot->activeSelf());
        EXPECT_EQ(c->ordinary->tapNum, 0);
    }
    // A language value without a text gives null, so callers have to check before they use the
    // result.
    EXPECT_EQ(ParticleCollisionInstance::NeedLevelText(Language(7)), nullptr);
}

// ---- indicator, ad buttons, level files

TEST_F(CombatTest, FailWaitTurnsHalfATurnPerSheepSecondsWhileTheGameIsStopped) {
    GameObject* go = f.world.CreateGameObject("wait");
    go->AddComponent<FailWait>()->sheep = 1;
    // The indicator must turn on unscaled time: with a scale of 0 a turn driven by game time would
    // stay at 0 degrees.
    f.world.time.timeScale = 0;
    f.Run(0.5);
    // With sheep at 1 it turns 180 degrees a second: 90 after 0.5 s, 270 after 1.5 s and 630 after
    // 3.5 s. One frame is 3 degrees, so the limit of 4 allows for a frame either way.
    EXPECT_LT(Math::Angle(go->transform()->rotation(), Math::Euler(Vector3(0, 0, 90))), 4);
    f.Run(1.0);
    EXPECT_LT(Math::Angle(go->transform()->rotation(), Math::Euler(Vector3(0, 0, 270))), 4)
        << "each loop goes on from where the last ended";
    f.Run(2.0);
    EXPECT_LT(Math::Angle(go->transform()->rotation(), Math::Euler(Vector3(0, 0, 630))), 4);
}

TEST(GameControlButtons, FollowWhetherAdsAreOff) {
    for (const bool isNotAd : {true, false}) {
        SCOPED_TRACE(isNotAd ? "ads off" : "ads on");
        // A static setting that outlives this test, which is why it is put back to true at the
        // end.
        Config::isNotAd = isNotAd;
        World world{{.echoLog = false}};
        GameObject* go = world.CreateGameObject("GameControl");
        // Kept inactive while the list is filled, so that the component starts with all its
        // buttons in place when the object is switched on.
        go->SetActive(false);
        GameControl* control = go->AddComponent<GameControl>();
        std::vector<GameObject*> markers;
        for (int i = 0; i < 2; ++i) {
            Button* b = RectTransform::Create(world, "AdButton")->gameObject()->AddComponent<Button>();
            RectTransform::Create(world, "Label", b->transform());
            GameObject* marker = RectTransform::Create(world, "NoAd", b->transform())->gameObject();
            // Starts opposite to the state expected below, so that a GameControl that did nothing
            // would fail in both rounds.
            marker->SetActive(isNotAd);
            markers.push_back(marker);
            control->btn.emplace_back(b);
        }
        // A button without children has no marker to switch; it must still get its interactable
        // state.
        control->btn.emplace_back(RectTransform::Create(world, "Bare")->gameObject()->AddComponent<Button>());
        control->btn.emplace_back();           // an empty slot in the scene list
        go->SetActive(true);
        world.Step(frame);
        // Stops one short of the end, because the last entry is the empty slot and must not be
        // dereferenced.
        for (size_t i = 0; i + 1 < control->btn.size(); ++i) EXPECT_EQ(control->btn[i]->interactable, isNotAd);
        for (GameObject* m : markers) EXPECT_EQ(m->activeSelf(), !isNotAd);
        EXPECT_TRUE(control->btn[0]->transform()->GetChild(0)->gameObject()->activeSelf())
            << "only the last child is the marker";
    }
    Config::isNotAd = true;
}

// The catalog makes components from the type names written in level files. A name it does not know
// gives null, so a renamed type shows up here before a level fails to load.
TEST(CombatTypes, LevelFilesCanNameTheCombatComponents) {
    for (const char* type : {"Ordinary", "PoliceManager", "Projectile", "ParticleCollisionInstance", "FailWait",
                             "GameControl"})
        EXPECT_NE(GameCatalog().MakeComponent(type), nullptr) << type;
}

}  // namespace
