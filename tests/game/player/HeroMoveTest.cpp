#include "tests/game/player/PlayerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

struct HeroMoveTest : ::testing::Test {
    PlayerFixture f;
    Transform* t = f.hero->transform();

    HeroMoveTest() { f.Frame(); }

    // Steers with the knob pushed to the rim in the screen direction (x, y).
    void Steer(Vector2 direction) {
        f.events().PointerDown(f.home);
        f.events().PointerMove(f.home + direction * 1000.0f);
    }
    float Yaw() const { return t->eulerAngles().y; }
};

}  // namespace

TEST_F(HeroMoveTest, TurnsTowardsTheKnobAndWalksAlongItsOwnForward) {
    f.hero->arms[0]->SetActive(true);
    f.hero->gun[0]->SetActive(true);
    ASSERT_TRUE(f.ui->uiTip->activeSelf());
    Steer({1, 0});

    // The knob's offset is copied in the frame's update, after the physics step: the first step
    // sees a zero offset, which plays the run and hides the weapons but neither turns nor walks.
    f.Frame();
    EXPECT_EQ(f.Code(), 1);
    EXPECT_FALSE(f.hero->arms[0]->activeSelf());
    EXPECT_FALSE(f.hero->gun[0]->activeSelf());
    EXPECT_FALSE(f.ui->uiTip->activeSelf()) << "the tip goes at the first move";
    EXPECT_EQ(t->position(), Vector3(0, 1, 0));
    EXPECT_EQ(t->rotation(), Math::Identity());

    // A fifth of the way to the right in rotation (17.08 degrees for a 90-degree turn), then a
    // walk of 9 * 0.02 along the new heading.
    f.Frame();
    EXPECT_NEAR(Yaw(), 17.08f, 0.05f);
    EXPECT_NEAR(Math::Distance(t->position(), Vector3(0, 1, 0)), 0.18f, 1e-4f);
    EXPECT_NEAR(glm::dot(Math::Normalized(t->position() - Vector3(0, 1, 0)), t->forward()), 1.0f, 1e-5f);

    for (int i = 0; i < 40; ++i) {
        const Vector3 before = t->position();
        f.Frame();
        EXPECT_NEAR(Math::Distance(t->position(), before), 0.18f, 1e-4f);
        EXPECT_EQ(f.Code(), 1);
    }
    EXPECT_NEAR(Yaw(), 90, 0.05f);
    EXPECT_NEAR(t->position().y, 1, 1e-5f) << "a level turn keeps the hero on its height";

    // Release: one stop step sets the joystick back to Default and the hero idles in place.
    f.events().PointerUp(f.home);
    f.Frame();
    EXPECT_EQ(f.knob->downType, ConfigEnum::Default);
    EXPECT_EQ(f.Code(), 0);
    const Vector3 rest = t->position();
    f.Run(0.5);
    EXPECT_EQ(t->position(), rest);
}

TEST_F(HeroMoveTest, AWallAheadStopsTheHeroOneStepLateUntilItTurnsAway) {
    f.AddWall({0, 1, 3}, {10, 4, 1});  // face at z = 2.5
    Steer({0, 1});
    f.Frame();

    // The speed a step decides is the next step's: 0.18 a step up to z = 1.62, the first step
    // that ends with the wall within 1 unit ahead, and no further.
    std::vector<float> z;
    for (int i = 0; i < 12; ++i) {
        f.Frame();
        z.push_back(t->position().z);
    }
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(z[size_t(k)], 0.18f * float(std::min(k + 1, 9)), 1e-4f) << "step " << k;
    EXPECT_EQ(f.hero->moveSpeed, 0);

    // Turning back: each step walks at the speed the step before decided.
    Steer({0, -1});
    bool walked = false;
    for (int i = 0; i < 30; ++i) {
        const float speed = f.hero->moveSpeed;
        const Vector3 before = t->position();
        f.Frame();
        EXPECT_NEAR(Math::Distance(t->position(), before), speed * 0.02f, 1e-4f) << "step " << i;
        walked = walked || speed > 0;
    }
    EXPECT_TRUE(walked);
    EXPECT_LT(t->position().z, 1.0f) << "walking away from the wall";
}

// Each case has a scene of its own; one scene at a time, since the managers are single instances.
TEST(HeroSolids, SolidsThatAreNotWallsPushTheHeroOutAndLetItSlideAlong) {
    struct Case {
        const char* what;
        std::function<void(PlayerFixture&)> build;  // a solid whose near face is at z = 2.5
    };
    const Case cases[] = {
        {"box (fence, station)", [](PlayerFixture& p) { p.AddWall({0, 1, 3}, {10, 4, 1}, "Untagged"); }},
        {"mesh (door)", [](PlayerFixture& p) { p.AddDoor({0, 1, 2.7f}); }},  // 0.4 deep
        {"mesh (node)", [](PlayerFixture& p) { p.AddNode(ResourceType::Money, {0, 1, 3.1f}); }},  // 1.2 deep
        {"capsule (character)", [](PlayerFixture& p) { p.AddCharacter("Ordinary", {0, 1, 3}); }},  // radius 0.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerFixture p;
        p.Frame();
        c.build(p);
        Transform* hero = p.hero->transform();
        p.events().PointerDown(p.home);
        p.events().PointerMove(p.home + Vector2(0, 1000));
        float deepest = 0;
        for (int i = 0; i < 40; ++i) {
            p.Frame();
            deepest = std::max(deepest, hero->position().z);
        }
        EXPECT_LE(deepest, 2.0f + 0.01f) << "held a radius (0.5) off the face";
        EXPECT_GT(deepest, 1.9f) << "walked up to it";
        EXPECT_EQ(p.hero->moveSpeed, PlayerManager::walkSpeed) << "no wall: the hero keeps pushing";
    }

}

TEST_F(HeroMoveTest, ADiagonalPushAgainstASolidSlidesAlongIt) {
    f.AddWall({0, 1, 3}, {40, 4, 1}, "Untagged");
    Steer({0, 1});
    f.Run(0.8);
    const Vector3 before = t->position();
    Steer({1, 1});
    f.Run(0.6);
    EXPECT_GT(t->position().x - before.x, 1.0f) << "slides along the face";
    EXPECT_LE(t->position().z, 2.0f + 0.01f);
}
