// The hero with its animation clips: the attack clip times the blows, the shooting clip the shots.

#include "platform/store/SaveStore.h"
#include "tests/game/player/PlayerFixture.h"

#include "game/player/Projectile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct HeroClipsTest : ::testing::Test {
    PlayerFixture f{{.clips = true}};
    HeroClipsTest() { f.Frame(); }

    int Heard(const std::string& sound) const {
        const std::vector<std::string> all = f.Sounds();
        return int(std::count(all.begin(), all.end(), sound));
    }
};

}  // namespace

TEST_F(HeroClipsTest, WalkingUpToANodeAttacksItUntilItBreaks) {
    Good* node = f.AddNode(ResourceType::Money, {0, 1, 4.1f});  // near face at z = 3.5
    const float aimAhead = f.hero->target->transform()->localPosition().z;
    f.Drag(f.home, f.home + Vector2(0, 1000));

    // Walks until the node is in reach of the aim point, then attacks while still pushing on.
    int steps = 0;
    while (f.Code() != 2 && steps < 100) {
        f.Frame();
        ++steps;
    }
    ASSERT_EQ(f.Code(), 2);
    EXPECT_GE(f.hero->transform()->position().z, 3.5f - f.hero->facilityRadius - aimAhead - 1e-4f)
        << "walked until the face came within reach of the aim point";
    EXPECT_TRUE(f.hero->arms[0]->activeSelf());
    f.Run(0.2);
    EXPECT_EQ(f.anim->clipName(), "Attack") << "the run written first in each step does not restart the attack";
    EXPECT_EQ(Heard("frostimpact"), 0);

    // The blow lands 0.3 s into the clip, the node pays its share when its squash ends.
    f.Run(0.35);
    EXPECT_EQ(Heard("frostimpact"), 1);
    EXPECT_EQ(ObjectPool::Instance(f.world).List("Knife")->size(), 1u);
    EXPECT_EQ(f.world.save.Load("Money", 0), 20);
    EXPECT_LE(f.hero->transform()->position().z, 3.0f + 0.01f) << "held off the node's face";

    // Released in front of it the hero keeps fighting; the fifth blow breaks it and ends the attack.
    f.events().PointerUp(f.home + Vector2(0, 1000));
    f.Run(2.6);
    EXPECT_EQ(Heard("frostimpact"), 5);
    EXPECT_EQ(f.world.save.Load("Money", 0), 100);
    f.Run(0.5);
    EXPECT_FALSE(node->gameObject()->activeSelf());
    EXPECT_EQ(f.Code(), 0);
    EXPECT_EQ(Heard("frostimpact"), 5);
}

TEST_F(HeroClipsTest, ReleasingNearPoliceShootsFromTheMuzzle) {
    f.AddCharacter("Police", {4, 1, 4});
    f.control->bullet->GetComponent<Projectile>()->SetEnabled(false);  // shots stay where they start
    f.Drag(f.home, f.home + Vector2(0, 50));
    f.events().PointerUp(f.home + Vector2(0, 50));
    f.Frame();
    ASSERT_EQ(f.Code(), 6);
    EXPECT_EQ(ObjectPool::Instance(f.world).List("bullet"), nullptr);

    f.Run(0.2);  // the shot is 0.2 s into the looping 0.5 s clip
    const auto* bullets = ObjectPool::Instance(f.world).List("bullet");
    ASSERT_NE(bullets, nullptr);
    ASSERT_EQ(bullets->size(), 1u);
    Transform* shot = (*bullets)[0]->transform();
    EXPECT_EQ(shot->parent(), f.hero->bulletPos->transform());
    EXPECT_EQ(shot->localPosition(), Vector3(0));
    EXPECT_EQ(shot->localRotation(), Math::Identity());
    EXPECT_EQ(Heard("Gun"), 1);

    f.Run(0.5);
    EXPECT_EQ(Heard("Gun"), 2);
}

TEST_F(HeroClipsTest, ThePresentClipsHideTheWeaponsWhenTheyEnd) {
    f.hero->arms[0]->SetActive(true);
    f.hero->gun[0]->SetActive(true);
    f.hero->SwitchAnim(4);
    f.Run(1.4);
    EXPECT_TRUE(f.hero->arms[0]->activeSelf());
    f.Run(0.2);
    EXPECT_FALSE(f.hero->arms[0]->activeSelf());
    EXPECT_FALSE(f.hero->gun[0]->activeSelf());
    EXPECT_EQ(f.Code(), 0);
}
