/*
 * Checks ObjectPool, which keeps a list of objects for each key and hands hidden ones out again
 * before it copies a template. Whether an object is free is read from its active state, so UnSpawn
 * only has to hide it, and Spawn takes the last hidden entry in the list. The pool can serve
 * several worlds and outlive them, so the fixture resets it around each test. PlaceProbe records
 * where an object stood when it was switched on, which shows whether placing came before or after.
 */
#include "game/core/ObjectPool.h"

#include <gtest/gtest.h>

namespace {

// Notes where its object stood each time it was switched on.
class PlaceProbe : public ComponentOf<PlaceProbe> {
public:
    std::string parentAtEnable;
    Vector3 localAtEnable{0};
    int enables = 0;
    int disables = 0;

protected:
    void OnEnable() override {
        ++enables;
        Transform* p = transform()->parent();
        // An object without a parent gives an empty name, which is how a copy still at the top
        // level shows up.
        parentAtEnable = p ? p->gameObject()->name : "";
        localAtEnable = transform()->localPosition();
    }
    void OnDisable() override { ++disables; }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops whatever an earlier test may have left in the pool, so that lists and counts start
        // from nothing.
        ObjectPool::ResetInstance(world);
        model = world.CreateGameObject("model");
        model->transform()->SetPosition({1, 2, 3});
        model->AddComponent<PlaceProbe>();
        a = world.CreateGameObject("a");
        b = world.CreateGameObject("b");
        // b stands far from the origin so that a local position under it cannot be confused with a
        // world position.
        b->transform()->SetPosition({100, 0, 0});
    }
    // Runs before the members are destroyed, so the pool is reset while the world still exists.
    void TearDown() override { ObjectPool::ResetInstance(world); }

    ObjectPool& pool() { return ObjectPool::Instance(world); }
    // Counts every entry of the key, shown, hidden or destroyed. List gives null for a key it does
    // not know, which counts as 0.
    size_t Count(const std::string& key) {
        const auto* list = pool().List(key);
        return list ? list->size() : 0;
    }

    World world{{.echoLog = false}};
    GameObject* model = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

TEST_F(ObjectPoolTest, FirstSpawnCopiesTheTemplateAndRegistersTheKey) {
    Transform* t = pool().Spawn("Blow", model, {0, 1, 0}, a->transform());
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->gameObject(), model);
    EXPECT_EQ(t->parent(), a->transform());
    EXPECT_EQ(t->localPosition(), Vector3(0, 1, 0));
    EXPECT_TRUE(t->gameObject()->activeSelf());
    EXPECT_EQ(pool().Names(), std::vector<std::string>{"Blow"});
    EXPECT_EQ(Count("Blow"), 1u);
    // A fresh copy wakes where the template stands, before it is placed.
    auto* probe = t->gameObject()->GetComponent<PlaceProbe>();
    EXPECT_EQ(probe->parentAtEnable, "");
    EXPECT_EQ(probe->localAtEnable, Vector3(1, 2, 3));
}

TEST_F(ObjectPoolTest, CopyKeepsWorldRotationAndScaleUnderItsNewParent) {
    model->transform()->SetRotation(Math::Euler(0, 90, 0));
    b->transform()->SetLocalScale({2, 2, 2});
    b->transform()->SetRotation(Math::Euler(0, 45, 0));
    Transform* t = pool().Spawn("Knife", model, {0, 0, 0}, b->transform());
    // Under a parent scaled by 2, a world scale of 1 means the copy's own scale was halved when it
    // was attached.
    EXPECT_NEAR(t->lossyScale().x, 1.0f, 1e-5f);
    EXPECT_LT(Math::Angle(t->rotation(), Math::Euler(0, 90, 0)), 0.01f);
    // The position, unlike rotation and scale, is local: zero under b is b's own place.
    EXPECT_EQ(t->position(), Vector3(100, 0, 0));
}

TEST_F(ObjectPoolTest, CopyOfAHiddenTemplateStaysHiddenUntilItsSecondHandOut) {
    model->SetActive(false);
    Transform* first = pool().Spawn("Value", model, {}, a->transform());
    // A new copy takes over the template's hidden state and Spawn does not switch it on. It
    // therefore counts as free, and the next call reuses and shows it.
    EXPECT_FALSE(first->gameObject()->activeSelf());
    Transform* again = pool().Spawn("Value", model, {}, a->transform());
    EXPECT_EQ(again, first) << "the hidden copy is the one reused";
    EXPECT_TRUE(again->gameObject()->activeSelf());
}

TEST_F(ObjectPoolTest, WithTwoHiddenObjectsTheLaterOneGoesOut) {
    Transform* first = pool().Spawn("Value", model, {}, a->transform());
    Transform* second = pool().Spawn("Value", model, {}, a->transform());
    ASSERT_NE(first, second);
    // `second` is returned first, yet it also goes out first: its place in the list decides, not
    // the time of its return.
    pool().UnSpawn(second->gameObject());
    pool().UnSpawn(first->gameObject());
    EXPECT_EQ(pool().Spawn("Value", model, {}, a->transform()), second);
    EXPECT_EQ(pool().Spawn("Value", model, {}, a->transform()), first);
    EXPECT_EQ(Count("Value"), 2u);
}

TEST_F(ObjectPoolTest, ReturnedObjectsGoOutLatestInTheListFirstWhateverTheOrderOfReturn) {
    std::vector<Transform*> made;
    for (int i = 0; i < 5; ++i) made.push_back(pool().Spawn("Value", model, {}, a->transform()));
    // Object 1 stays shown. The others come back in the order 2, 4, 0, 3 and go out from the end
    // of the list as 4, 3, 2, 0; the next request finds nothing hidden and makes the sixth object.
    for (int i : {2, 4, 0, 3}) pool().UnSpawn(made[size_t(i)]->gameObject());
    for (int i : {4, 3, 2, 0}) EXPECT_EQ(pool().Spawn("Value", model, {}, a->transform()), made[size_t(i)]) << i;
    EXPECT_NE(pool().Spawn("Value", model, {}, a->transform())->gameObject(), made[1]->gameObject());
    EXPECT_EQ(Count("Value"), 6u);
}

TEST_F(ObjectPoolTest, ObjectsShownOrHiddenByOtherMeansAreTakenAsTheyStand) {
    std::vector<Transform*> made;
    for (int i = 0; i < 3; ++i) made.push_back(pool().Spawn("Blood", model, {}, a->transform()));
    pool().UnSpawn(made[0]->gameObject());
    pool().UnSpawn(made[2]->gameObject());
    // With 2 shown again and 1 never returned, 0 is the only hidden object left. The pool looks at
    // the active state when asked, so changes made behind its back count.
    made[2]->gameObject()->SetActive(true);  // shown again without the pool
    EXPECT_EQ(pool().Spawn("Blood", model, {}, a->transform()), made[0]);
    made[1]->gameObject()->SetActive(false);  // hidden without the pool
    EXPECT_EQ(pool().Spawn("Blood", model, {}, a->transform()), made[1]);
    EXPECT_EQ(Count("Blood"), 3u);
    EXPECT_EQ(pool().Spawn("Blood", model, {}, b->transform())->parent(), b->transform());
    EXPECT_EQ(Count("Blood"), 4u) << "all shown: a new copy";
}

TEST_F(ObjectPoolTest, AllShownMakesANewCopyAndTheListGrows) {
    Transform* first = pool().Spawn("bullet", model, {}, a->transform());
    Transform* second = pool().Spawn("bullet", model, {}, a->transform());
    EXPECT_NE(first, second);
    EXPECT_EQ(Count("bullet"), 2u);
    EXPECT_EQ(pool().Names().size(), 1u);
}

TEST_F(ObjectPoolTest, ReturnedObjectComesBackReparentedAndRepositionedBeforeItIsEnabled) {
    Transform* t = pool().Spawn("Fall", model, {0, 1, 0}, a->transform());
    pool().UnSpawn(t->gameObject());
    EXPECT_FALSE(t->gameObject()->activeSelf());

    Transform* again = pool().Spawn("Fall", model, {0, 0.7f, 0}, b->transform());
    EXPECT_EQ(again, t);
    EXPECT_EQ(again->parent(), b->transform());
    EXPECT_EQ(again->localPosition(), Vector3(0, 0.7f, 0));
    auto* probe = again->gameObject()->GetComponent<PlaceProbe>();
    // Parent and position are set before the object is switched on, so code in OnEnable can rely
    // on the new place.
    EXPECT_EQ(probe->parentAtEnable, "b");
    EXPECT_EQ(probe->localAtEnable, Vector3(0, 0.7f, 0));
}

// The reverse order of Spawn: the object is switched on where it was left, under a at height 1,
// and only then moved to b. Swapping the two functions would change what OnEnable sees.
TEST_F(ObjectPoolTest, AddEnergySpawnSwitchesOnBeforePlacing) {
    Transform* t = pool().AddEnergySpawn("Energy", model, {0, 1, 0}, a->transform());
    pool().AddEnergyUnSpawn(t->gameObject());
    EXPECT_FALSE(t->gameObject()->activeSelf());
    Transform* again = pool().AddEnergySpawn("Energy", model, {0, 2, 0}, b->transform());
    EXPECT_EQ(again, t);
    EXPECT_EQ(again->parent(), b->transform());
    EXPECT_EQ(again->localPosition(), Vector3(0, 2, 0));
    auto* probe = again->gameObject()->GetComponent<PlaceProbe>();
    EXPECT_EQ(probe->parentAtEnable, "a") << "OnEnable sees the old place";
    EXPECT_EQ(probe->localAtEnable, Vector3(0, 1, 0));
}

TEST_F(ObjectPoolTest, MoneyIconAndMoneyCubeAreReusedForEachOther) {
    GameObject* icon = world.CreateGameObject("MoneyIcon");
    GameObject* cube = world.CreateGameObject("MoneyCube");
    Transform* flying = pool().Spawn("Money", icon, {5, 5, 0}, a->transform());
    pool().UnSpawn(flying->gameObject());
    // The key alone decides what is reused; the template matters only when a new copy is made. The
    // request for a cube therefore gets the icon's copy, which keeps its name.
    Transform* dropped = pool().Spawn("Money", cube, {1, 0, 1}, b->transform());
    EXPECT_EQ(dropped, flying);
    EXPECT_EQ(dropped->gameObject()->name, "MoneyIcon");
    pool().UnSpawn(dropped->gameObject());
    EXPECT_EQ(pool().Spawn("Money", icon, {0, 0, 0}, a->transform()), flying);
    EXPECT_EQ(Count("Money"), 1u);
}

TEST_F(ObjectPoolTest, ClearPoolsDestroysEverythingAndStartsOver) {
    // Refs, because both objects are destroyed below and must then read as none.
    Ref<GameObject> shown = pool().Spawn("Blow", model, {}, a->transform())->gameObject();
    Ref<GameObject> hidden = pool().Spawn("Knife", model, {}, a->transform())->gameObject();
    pool().UnSpawn(hidden);
    // The lists are empty at once, while the objects themselves go during the next step.
    pool().ClearPools();
    EXPECT_TRUE(pool().Names().empty());
    EXPECT_EQ(pool().List("Blow"), nullptr);
    world.Step(0.01);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(hidden);
    EXPECT_TRUE(model) << "templates are not pooled objects";

    Transform* fresh = pool().Spawn("Knife", model, {}, a->transform());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(pool().Names(), std::vector<std::string>{"Knife"});
    EXPECT_EQ(Count("Knife"), 1u);
}

TEST_F(ObjectPoolTest, ReturningTwiceOrReturningAStrangerDoesNothing) {
    Transform* t = pool().Spawn("Blood", model, {}, a->transform());
    auto* probe = t->gameObject()->GetComponent<PlaceProbe>();
    pool().UnSpawn(t->gameObject());
    pool().UnSpawn(t->gameObject());
    // The second return finds the object already hidden and does not run OnDisable again.
    EXPECT_EQ(probe->disables, 1);
    EXPECT_FALSE(t->gameObject()->activeSelf());

    GameObject* stranger = world.CreateGameObject("stranger");
    // An object that is in none of the lists must stay shown, and null is accepted and ignored.
    pool().UnSpawn(stranger);
    pool().UnSpawn(nullptr);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_EQ(Count("Blood"), 1u);
}

TEST_F(ObjectPoolTest, DestroyedObjectStaysListedButIsNeverHandedOut) {
    Transform* t = pool().Spawn("Blow", model, {}, a->transform());
    pool().UnSpawn(t->gameObject());
    // The pooled object is a child of a and is destroyed along with it, without the pool being
    // told.
    world.Destroy(a);  // the hidden effect goes with the object it was placed on
    world.Step(0.01);
    Transform* next = pool().Spawn("Blow", model, {0, 1, 0}, b->transform());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->parent(), b->transform());
    // The dead entry still counts: one destroyed object plus the new copy make 2.
    EXPECT_EQ(Count("Blow"), 2u);
    pool().UnSpawn(next->gameObject());
    pool().ClearPools();  // skips the dead entry
    world.Step(0.01);
    EXPECT_EQ(world.Find("model"), model);
}

TEST_F(ObjectPoolTest, PoolMadeInAnEarlierWorldServesANewWorld) {
    // Leaves a hidden object of this world in the list, which the request from the other world
    // must pass over.
    pool().UnSpawn(pool().Spawn("Value", model, {}, a->transform())->gameObject());
    {
        World other{{.echoLog = false}};
        GameObject* template2 = other.CreateGameObject("label");
        GameObject* parent2 = other.CreateGameObject("parent");
        Transform* t = pool().Spawn("Value", template2, {}, parent2->transform());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(&t->gameObject()->world(), &other) << "an object of a live other world is not handed out";
        pool().UnSpawn(t->gameObject());
    }
    // The other world is gone; its object reads as none and is skipped.
    Transform* mine = pool().Spawn("Value", model, {}, a->transform());
    EXPECT_EQ(&mine->gameObject()->world(), &world);
    // Two entries, the object of this world, now handed out again, and the dead one of the other
    // world: no third copy was made.
    EXPECT_EQ(Count("Value"), 2u);
}

// With neither a hidden object nor a template, Spawn returns null and logs a line naming the key,
// so callers that may pass no template have to check the result.
TEST_F(ObjectPoolTest, NothingToReuseAndNoTemplateGivesNone) {
    EXPECT_EQ(pool().Spawn("bullet", nullptr, {}, a->transform()), nullptr);
    EXPECT_TRUE(world.log.Contains("pool 'bullet'"));
}

}  // namespace
