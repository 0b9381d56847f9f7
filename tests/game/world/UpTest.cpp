/*
 * Spawns floating value labels from a pool and checks their rise, fade and return over three
 * seconds. The fixture builds a template with a text and a picture child, and the tests read both
 * from the spawned copy while stepping the world's clock. The pool belongs to the world and is
 * reset around each test, so no label carries over.
 */
#include "game/core/ObjectPool.h"
#include "game/world/Up.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

class UpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ObjectPool::ResetInstance(world);
        // Templates wait under a hidden holder, so they themselves never run.
        GameObject* prefabs = world.CreateGameObject("prefabs");
        prefabs->SetActive(false);
        label = world.CreateGameObject("textValue", prefabs->transform());
        GameObject* text = world.CreateGameObject("Text", label->transform());
        GameObject* money = world.CreateGameObject("Money", label->transform());
        // The component refers to its template's children, while the tests read the copy's own, so
        // a spawned label must animate its own children to pass.
        auto* up = label->AddComponent<Up>();
        up->text = text->AddComponent<Text>();
        up->money = money->AddComponent<Image>();
        valueParent = world.CreateGameObject("valueParent");
    }
    // Runs before the members are destroyed, so the pool is dropped while its world still exists.
    void TearDown() override { ObjectPool::ResetInstance(world); }

    Transform* Spawn() { return ObjectPool::Instance(world).Spawn("Value", label, {0, 3, 0}, valueParent->transform()); }
    static float TextY(Transform* t) { return t->Find("Text")->localPosition().y; }
    static float TextAlpha(Transform* t) { return t->Find("Text")->gameObject()->GetComponent<Text>()->color.a; }
    static float MoneyAlpha(Transform* t) { return t->Find("Money")->gameObject()->GetComponent<Image>()->color.a; }

    World world{{.echoLog = false}};
    GameObject* label = nullptr;
    GameObject* valueParent = nullptr;
};

TEST_F(UpTest, LabelRisesAndFadesThenReturnsAfterThreeSeconds) {
    Transform* t = Spawn();
    EXPECT_EQ(t->localPosition(), Vector3(0, 3, 0));
    world.RunFor(1.5);
    EXPECT_GT(TextY(t), 0.3f);
    EXPECT_LT(TextY(t), 0.8f);
    EXPECT_GT(TextAlpha(t), 0.0f);
    EXPECT_LT(TextAlpha(t), 0.7f);
    EXPECT_NEAR(MoneyAlpha(t), TextAlpha(t), 1e-4f);
    // 2.95 s after the spawn; the next run makes it 3.05 s, so the return at 3 s is caught from
    // both sides.
    world.RunFor(1.45);
    EXPECT_TRUE(t->gameObject()->activeSelf());
    world.RunFor(0.1);
    EXPECT_FALSE(t->gameObject()->activeSelf());
    EXPECT_NEAR(TextY(t), 0.8f, 1e-4f);
    EXPECT_NEAR(TextAlpha(t), 0.0f, 1e-4f);
}

TEST_F(UpTest, HitsOneSecondApartGetTwoLabelsAndAReuseStartsOver) {
    Transform* first = Spawn();
    world.RunFor(1.0);
    Transform* second = Spawn();
    EXPECT_NE(first, second) << "the first is in use until 3 s after its spawn";
    // 3.1 s after the first spawn but 2.1 s after the second, so just the first is back in the
    // pool.
    world.RunFor(2.1);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_TRUE(second->gameObject()->activeSelf());

    Transform* third = Spawn();
    EXPECT_EQ(third, first);
    world.Step(1.0 / 60);
    EXPECT_LT(TextY(third), 0.05f) << "from the template's height";
    EXPECT_GT(TextAlpha(third), 0.95f) << "and its opacity";
    EXPECT_GT(MoneyAlpha(third), 0.95f);
    // With the step above this passes 3 s for the reused label. The list still holds two entries,
    // so the third spawn made no new object.
    world.RunFor(3.0);
    EXPECT_FALSE(third->gameObject()->activeSelf());
    EXPECT_EQ(ObjectPool::Instance(world).List("Value")->size(), 2u);
}

TEST_F(UpTest, LabelWithoutPictureStillRunsAndReturns) {
    // Cleared on the template before the spawn, so the copy has no picture to fade; its Money
    // child still exists and keeps an opacity of 1.
    label->GetComponent<Up>()->money = nullptr;
    Transform* t = Spawn();
    world.RunFor(3.1);
    EXPECT_FALSE(t->gameObject()->activeSelf());
    EXPECT_NEAR(MoneyAlpha(t), 1.0f, 1e-6f);
}

}  // namespace
