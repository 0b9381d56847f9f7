/*
 * Strikes fences and doors in a small scene and checks what the player then sees and hears. Each
 * test puts a prop one unit in front of the hero, runs a frame, lands blows through the fixture
 * and advances time to look between the stages of the effect. The parameter table sets a fence's
 * needed level against the weapon's, which decides between a refusal hint and a break. Sounds are
 * heard at the end of a frame, so counting one needs a further run after the blow.
 */
#include "tests/support/HudFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr float frame = 1.0f / 60.0f;

struct PropsTest : ::testing::Test {
    HudFixture f;

    void SetUp() override { f.PlaceHeroAt(Vector3(0, 0, 4)); }
};

struct FenceCase {
    int needLevel;
    int armsLevel;
    Language language;
    const char* hint;                         // empty: the fence breaks
    int picture;                              // of the hint: the melee picture of this index
};

// GoogleTest finds this through the parameter's type, so it has to stay in the namespace of
// FenceCase. A need of 3 against arms 2 in English prints as need3-arms2-EN. The language's number
// indexes the array, so the order here follows the enum and the value must be one of these three.
void PrintTo(const FenceCase& c, std::ostream* out) {
    static const char* const languages[] = {"CN", "EN", "TW"};
    *out << "need" << c.needLevel << "-arms" << c.armsLevel << "-" << languages[int(c.language)];
}

// PropsTest already brings the Test base, so just the parameter interface is added; TestWithParam
// would bring a second one.
struct FenceTest : PropsTest, ::testing::WithParamInterface<FenceCase> {};

TEST_P(FenceTest, RefusedOrBrokenByTheWeaponLevel) {
    const FenceCase& c = GetParam();
    Fence* fence = f.AddFence(c.needLevel, Vector3(0, 0, 5));
    f.SetArmsLevel(c.armsLevel);
    f.localization->SetLanguageIsChinese(c.language);
    f.hero->isDie = true;                     // a breaking fence sets idle whether or not the hero is down
    // A value other than idle's 0, so the end tells the outcomes apart: a refusal leaves 5, a
    // break writes 0.
    f.hero->SwitchAnim(5);
    f.Run(frame);
    f.Blow();
    f.Run(frame);

    if (*c.hint) {
        EXPECT_EQ(f.ui->text->text, c.hint);
        EXPECT_EQ(f.ui->armsLevelImg->sprite, f.ui->armsSp[size_t(c.picture)]);
        EXPECT_TRUE(f.ui->armsLevelImg->gameObject()->activeSelf());
        EXPECT_EQ(f.CountOf("Arms"), 1);
        EXPECT_EQ(f.CountOf("frostimpact"), 0);
        // Twice the 0.5 s a breaking fence takes to shrink, so a late break would show here too.
        f.Run(1);
        EXPECT_TRUE(fence->gameObject()->activeSelf());
        EXPECT_TRUE(fence->GetComponent<BoxCollider>()->enabled());
        EXPECT_EQ(f.heroAnim->GetInteger("Player"), 5);
        return;
    }
    EXPECT_EQ(f.CountOf("frostimpact"), 1);
    EXPECT_EQ(f.CountOf("Arms"), 0);
    EXPECT_FALSE(fence->GetComponent<BoxCollider>()->enabled()) << "out of reach at once";
    EXPECT_EQ(f.heroAnim->GetInteger("Player"), 0);
    const auto* blows = ObjectPool::Instance(f.world).List("Blow");
    ASSERT_NE(blows, nullptr);
    Transform* blow = (*blows)[0]->transform();
    EXPECT_EQ(blow->parent(), fence->transform());
    EXPECT_EQ(blow->localPosition(), Vector3(0, 1, 0)) << "the template's world position";
    EXPECT_EQ(blow->localScale(), Vector3(2));
    // With the frame after the blow this makes about 0.32 s, inside the shrink; the next run
    // brings it to about 0.57 s, past its end.
    f.Run(0.3);
    EXPECT_TRUE(fence->gameObject()->activeSelf()) << "shrinking for 0.5 s";
    f.Run(0.25);
    EXPECT_FALSE(fence->gameObject()->activeSelf());
}

// A weapon equal to the need is enough: 3 against 3 breaks, 2 against 3 is refused. The picture
// follows the weapon's level, not the needed one, so need 5 with arms 1 shows picture 1. Rows with
// an empty hint leave the picture unread.
INSTANTIATE_TEST_SUITE_P(Table, FenceTest,
                         ::testing::Values(FenceCase{3, 2, Language::EN, "NEED LV3", 2},
                                           FenceCase{3, 2, Language::CN, "需要等级3", 2},
                                           FenceCase{3, 2, Language::TW, "需要等級3", 2},
                                           FenceCase{5, 1, Language::EN, "NEED LV5", 1},
                                           // No picture past the top level: the last one is shown.
                                           FenceCase{6, 5, Language::CN, "需要等级6", 4},
                                           FenceCase{3, 3, Language::EN, "", 0},
                                           FenceCase{3, 5, Language::TW, "", 0},
                                           FenceCase{0, 1, Language::EN, "", 0}));

TEST_F(PropsTest, TheHintReplaysAtEveryRefusedHitAndFadesInRealTime) {
    f.AddFence(4, Vector3(0, 0, 5));
    f.SetArmsLevel(2);
    f.Run(frame);
    f.world.time.timeScale = 0;               // the hint plays while the game is stopped
    const float startY = f.ui->text->transform()->localPosition().y;
    f.Blow();
    f.Run(1.5);
    EXPECT_GT(f.ui->text->transform()->localPosition().y, startY + 50);
    EXPECT_GT(f.ui->text->color.a, 0.0f);
    EXPECT_LT(f.ui->text->color.a, 1.0f);
    // 3.1 s since the blow in all, past the end of the rise and the fade.
    f.Run(1.6);
    EXPECT_NEAR(f.ui->text->transform()->localPosition().y, 180, 1e-3f);
    EXPECT_FLOAT_EQ(f.ui->text->color.a, 0);
    EXPECT_FALSE(f.ui->armsLevelImg->gameObject()->activeSelf()) << "hidden once faded";

    f.Blow();
    f.Run(frame * 2);
    EXPECT_EQ(f.CountOf("Arms"), 2);
    EXPECT_TRUE(f.ui->armsLevelImg->gameObject()->activeSelf());
    EXPECT_GT(f.ui->armsLevelImg->color.a, 0.9f) << "replayed from its start";
    EXPECT_LT(f.ui->text->transform()->localPosition().y, startY + 10);
}

TEST_F(PropsTest, AnUnknownLanguageLeavesTheHintTextAlone) {
    f.AddFence(3, Vector3(0, 0, 5));
    f.Run(frame);
    // A marker, so that a text written for the unknown language would show. The refusal itself
    // still goes ahead with its sound.
    f.ui->text->text = "before";
    f.localization->SetLanguageIsChinese(Language(7));
    f.Blow();
    EXPECT_EQ(f.ui->text->text, "before");
    EXPECT_EQ(f.CountOf("Arms"), 0) << "heard at the end of the frame";
    f.Run(frame);
    EXPECT_EQ(f.CountOf("Arms"), 1);
}

TEST_F(PropsTest, ADoorBreaksAtTheThirdHitAndFadesOut) {
    Disappear* door = f.AddDoor(Vector3(0, 0, 5));
    GameObject* mesh = door->transform()->parent()->gameObject();
    f.SetArmsLevel(3);
    // The level 3 weapon: levels count from 1, the array from 0.
    GameObject* weapon = f.hero->arms[2];
    weapon->SetActive(true);
    f.hero->SwitchAnim(2);
    f.Run(frame);
    for (int hit = 1; hit <= 2; ++hit) {
        f.Blow();
        // Long enough for the squash to finish; a blow landing during it would not count.
        f.Run(0.25);
        EXPECT_NE(door->GetComponent<MeshCollider>(), nullptr);
        EXPECT_EQ(door->transform()->localScale(), Vector3(1)) << "rewound after each squash";
        EXPECT_TRUE(weapon->activeSelf());
        EXPECT_EQ(f.heroAnim->GetInteger("Player"), 2);
    }
    f.Blow();
    f.Run(0.25);
    EXPECT_FALSE(weapon->activeSelf()) << "the hero's current weapon is put away";
    EXPECT_EQ(f.heroAnim->GetInteger("Player"), 0);
    EXPECT_EQ(door->GetComponent<MeshCollider>(), nullptr) << "the collider is gone for good";
    // 0.45 s after the third blow, then 0.55 s after the next run: the door vanishes between the
    // two.
    f.Run(0.2);
    EXPECT_TRUE(door->gameObject()->activeSelf()) << "fading for 0.3 s after the squash";
    f.Run(0.1);
    EXPECT_FALSE(door->gameObject()->activeSelf());
    EXPECT_FALSE(mesh->activeSelf());
    f.Blow();                                 // nothing left in reach
    f.Run(0.3);
}

TEST_F(PropsTest, ADoorHitDuringItsSquashIsNotCounted) {
    Disappear* door = f.AddDoor(Vector3(0, 0, 5));
    f.Run(frame);
    f.Blow();
    f.Run(0.1);
    // Only 0.1 s into the first squash, so this blow is dropped and the next two become the second
    // and third.
    f.Blow();
    f.Run(0.3);
    EXPECT_EQ(door->transform()->localScale(), Vector3(1));
    f.Blow();
    f.Run(0.25);
    EXPECT_NE(door->GetComponent<MeshCollider>(), nullptr) << "two counted hits so far";
    f.Blow();
    f.Run(0.25);
    EXPECT_EQ(door->GetComponent<MeshCollider>(), nullptr);
}

}  // namespace
