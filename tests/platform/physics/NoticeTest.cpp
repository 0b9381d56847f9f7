/*
 * Checks which contact and trigger notices objects hear, how often and in what order. Listeners
 * from the fixture append to one shared list, and TakeLines empties it on reading, so an
 * expectation covers just the notices since the previous call. Tests move, switch or destroy
 * colliders, run steps and compare the lines exactly, which makes the order of delivery part of
 * the contract: ends come before begins, and within a pair the side whose collider was made first
 * hears first.
 */
#include "tests/platform/physics/PhysicsFixture.h"

namespace {

struct NoticeTest : PhysicsTest {
    // The object is called "Player" but its listener is labelled "hero", so a line shows which
    // role it plays: "hero.Enter(station)" when it hears, "station.Enter(Player)" when it is
    // named. The Walker starts with a zero step, so the hero stands still until a test sets one.
    GameObject* Hero(const Vector3& position) {
        GameObject* go = Capsule("Player", position, 0.5f, 2)->gameObject();
        go->tag = "Player";
        go->AddComponent<Rigidbody>();
        walker = go->AddComponent<Walker>();
        Listen(go, "hero");
        return go;
    }
    GameObject* Station(const char* name, const Vector3& position, const Vector3& size = {4, 2, 1}) {
        GameObject* go = Box(name, position, size)->gameObject();
        Listen(go, name);
        return go;
    }
    // Null until Hero has run, and a second Hero would replace it.
    Walker* walker = nullptr;
};

}  // namespace

TEST_F(NoticeTest, AContactBeginsOnceAndEndsOnce) {
    GameObject* station = Station("station", {0, 1, 5});
    GameObject* hero = Hero({0, 1, 0});
    walker->step = {0, 0, 0.18f};
    Steps(40);  // pressed against it for most of these
    // One line per side, however many steps the contact lasted.
    EXPECT_EQ(TakeLines(), (Names{"station.Enter(Player)", "hero.Enter(station)"}));

    // A reference into the listener, not a copy: the next contact notice would overwrite what it
    // shows.
    const Collision& seenByHero = hero->GetComponent<NoticeLog>()->last;
    EXPECT_EQ(seenByHero.collider, station->GetComponent<Collider>());
    EXPECT_EQ(seenByHero.gameObject, station);
    // Null because the station has no body; the station in turn sees the hero's body below.
    EXPECT_EQ(seenByHero.rigidbody, nullptr);
    EXPECT_EQ(seenByHero.thisCollider, hero->GetComponent<Collider>());
    EXPECT_NEAR(glm::distance(seenByHero.normal, Vector3(0, 0, -1)), 0, 1e-4f) << "from the station towards the hero";
    EXPECT_NEAR(seenByHero.point.z, 4.5f, 1e-3f);
    const Collision& seenByStation = station->GetComponent<NoticeLog>()->last;
    EXPECT_EQ(seenByStation.rigidbody, hero->GetComponent<Rigidbody>());
    // The same contact seen from the other side has its normal turned round, so it always points
    // at the listener.
    EXPECT_NEAR(glm::distance(seenByStation.normal, Vector3(0, 0, 1)), 0, 1e-4f);

    walker->step = {0, 0, 0};
    Steps(20);  // standing still against it, then stepping along it
    walker->step = {0.05f, 0, 0};
    // Ten strides of 0.05 move the hero 0.5 along a station that reaches 2 to either side, so the
    // contact is never broken.
    Steps(10);
    EXPECT_TRUE(TakeLines().empty());
    walker->step = {0, 0, -0.18f};
    Steps(20);
    EXPECT_EQ(TakeLines(), (Names{"station.Exit(Player)", "hero.Exit(station)"}));
}

TEST_F(NoticeTest, ATriggerIsEnteredOnceAndLeftOnce) {
    Station("obstacle", {0, 0, 5}, Vector3(1))->tag = "Obstacle";
    GameObject* bullet = Sphere("bullet", {0, 0, 0}, 0.1f)->gameObject();
    bullet->GetComponent<Collider>()->SetTrigger(true);
    bullet->AddComponent<Rigidbody>()->isKinematic = true;
    bullet->AddComponent<Walker>()->step = {0, 0, 0.25f};
    Listen(bullet, "bullet");
    Steps(18);  // through z 5
    EXPECT_EQ(TakeLines(), (Names{"obstacle.TriggerEnter(bullet)", "bullet.TriggerEnter(obstacle)"}));
    // The overlap ends once the bullet is past z 5.6, the cube's far face plus its radius; 28
    // strides of 0.25 bring it to 7.
    Steps(10);
    EXPECT_EQ(TakeLines(), (Names{"obstacle.TriggerExit(bullet)", "bullet.TriggerExit(obstacle)"}));
    EXPECT_NEAR(bullet->transform()->position().z, 7, 1e-4f) << "a trigger pushes nothing";
}

TEST_F(NoticeTest, NoNoticesWithoutABodyWithoutAMovingBodyOrAcrossIgnoredLayers) {
    Station("a", {0, 0, 0}, Vector3(2));
    Station("b", {0.5f, 0, 0}, Vector3(2));                                // two fixed boxes overlap
    Station("pad", {0, 0, 0.5f}, Vector3(2))->GetComponent<Collider>()->SetTrigger(true);
    GameObject* carried = Station("carried", {-0.5f, 0, 0}, Vector3(1));
    carried->AddComponent<Rigidbody>()->isKinematic = true;               // kinematic against fixed solids
    carried->GetComponent<NoticeLog>()->label = "carried";
    GameObject* ghost = Station("ghost", {0, 0.5f, 0}, Vector3(1));
    ghost->SetLayer(9);
    // A dynamic body overlapping solids would otherwise be told of contacts, so the ignored layer
    // pair is what keeps it quiet here. Freezing its position rules out being moved out of the
    // overlap.
    ghost->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezePosition;
    physics.IgnoreLayerCollision(9, 0);
    Steps(3);
    EXPECT_EQ(TakeLines(), (Names{"pad.TriggerEnter(carried)", "carried.TriggerEnter(pad)"}))
        << "only the trigger with a body counts";
}

TEST_F(NoticeTest, SwitchingAColliderOffMidContactEndsItWithANotice) {
    // The hero's surface is at z 0.5 as well: touching with no depth already counts as a contact.
    GameObject* station = Station("station", {0, 1, 1});  // face at z 0.5
    Hero({0, 1, 0});
    Steps(1);
    EXPECT_EQ(TakeLines(), (Names{"station.Enter(Player)", "hero.Enter(station)"}));
    auto* collider = station->GetComponent<Collider>();
    collider->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(TakeLines(), (Names{"station.Exit(Player)", "hero.Exit(station)"}));
    // Already off, so this changes nothing; the Enter below comes from switching it on after a
    // step without contact.
    collider->SetEnabled(false);
    collider->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(TakeLines(), (Names{"station.Enter(Player)", "hero.Enter(station)"}));

    // Switched off and on again between two steps: the contact simply goes on.
    collider->SetEnabled(false);
    collider->SetEnabled(true);
    Steps(1);
    EXPECT_TRUE(TakeLines().empty());

    // A deactivated side hears nothing; the other side hears the end.
    world.Find("Player")->SetActive(false);
    Steps(1);
    EXPECT_EQ(TakeLines(), (Names{"station.Exit(Player)"}));
}

TEST_F(NoticeTest, DestroyingAColliderMidContactEndsItWithoutANotice) {
    GameObject* station = Station("station", {0, 1, 1});
    GameObject* door = Station("door", {1, 1, 0}, {1, 2, 1});  // face at x 0.5
    Hero({0, 1, 0});
    Steps(1);
    // Two pairs, each heard by both sides.
    EXPECT_EQ(TakeLines().size(), 4u);
    // One goes with its whole object, the other as a lone component; both must end the contact
    // silently.
    world.Destroy(station);
    world.Destroy(door->GetComponent<Collider>());
    Steps(3);
    EXPECT_TRUE(TakeLines().empty()) << "nothing is left to name";
    // Only the hero's capsule remains.
    EXPECT_EQ(physics.ColliderCount(), 1u);
}

TEST_F(NoticeTest, HandlersMayDestroySwitchAndQueryDuringNotices) {
    Station("first", {0, 0, 2}, Vector3(1));
    Station("second", {0.5f, 0, 2}, Vector3(1));
    GameObject* third = Station("third", {-0.5f, 0, 2}, Vector3(1));
    GameObject* bullet = Sphere("bullet", {0, 0, 0}, 0.1f)->gameObject();
    bullet->GetComponent<Collider>()->SetTrigger(true);
    bullet->AddComponent<Rigidbody>()->isKinematic = true;
    // The third stride puts the bullet at z 1.5, on the near faces of all three cubes. All three
    // cover x 0, so the hits fall in one step.
    bullet->AddComponent<Walker>()->step = {0, 0, 0.5f};
    std::vector<std::string> seenInHandler;
    // The captures are references to locals of this test, which outlive the handler since it runs
    // inside Steps.
    Listen(bullet, "bullet")->onNotice = [&](const char*, GameObject*) {
        // The first hit returns the bullet: destroyed at the end of the frame, quiet until then.
        world.Destroy(bullet);
        // Takes effect for queries at once, yet third still hears its notice for this step, as the
        // lines below show.
        third->GetComponent<Collider>()->SetEnabled(false);
        std::vector<Collider*> near;
        physics.OverlapSphere({0, 0, 2}, 1, near);
        for (Collider* c : near) seenInHandler.push_back(c->gameObject()->name);
    };
    Steps(4);
    EXPECT_EQ(TakeLines(), (Names{"first.TriggerEnter(bullet)", "bullet.TriggerEnter(first)",
                                  "second.TriggerEnter(bullet)", "third.TriggerEnter(bullet)"}));
    // The bullet is still found because its destruction waits, while third is already gone from
    // the results.
    EXPECT_EQ(seenInHandler, (Names{"first", "second", "bullet"}));
    EXPECT_EQ(world.Find("bullet"), nullptr);
    // First and second: a collider that is switched off is not counted.
    EXPECT_EQ(physics.ColliderCount(), 2u);
}

TEST_F(NoticeTest, EndsComeBeforeBeginsAndPairsComeInTheOrderOfTheirColliders) {
    Station("A", {0, 1, 1});
    Station("B", {20, 1, 1});   // face at z 0.5
    Station("C", {20, 1, -1});  // face at z -0.5
    GameObject* hero = Hero({0, 1, 0});
    Steps(1);
    // Drops the Enter lines of A, so that only the jump is compared.
    TakeLines();
    // One jump leaves A and lands between B and C, touching both, so an end and two begins fall in
    // the same step.
    hero->transform()->SetPosition({20, 1, 0});
    Steps(1);
    EXPECT_EQ(TakeLines(), (Names{"A.Exit(Player)", "hero.Exit(A)", "B.Enter(Player)", "hero.Enter(B)",
                                  "C.Enter(Player)", "hero.Enter(C)"}));
}

TEST_F(NoticeTest, TheBodysObjectHearsTheNoticesOfItsChildColliders) {
    Station("station", {0, 1, 1});
    GameObject* hero = Place("hero", {0, 1, 0});
    hero->AddComponent<Rigidbody>();
    Listen(hero, "body");
    GameObject* feet = world.CreateGameObject("feet", hero->transform());
    feet->AddComponent<SphereCollider>();
    Listen(feet, "feet");
    Steps(1);
    // The station is told of the child that owns the collider, not of the body's object, and hears
    // it once. On the other side both the child and the body's object are told, the child first.
    EXPECT_EQ(TakeLines(), (Names{"station.Enter(feet)", "feet.Enter(station)", "body.Enter(station)"}));
}
