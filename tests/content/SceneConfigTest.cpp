// The scene's config file: the shipped one sets what the managers and the bullet start with; a
// broken one says what is wrong, once per mistake, and keeps the rest.

#include "content/SceneConfig.h"
#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "game/core/DataManager.h"
#include "game/player/GameControl.h"
#include "game/core/Save.h"
#include "game/player/Projectile.h"
#include "tests/content/GameSceneFixture.h"

namespace {

// The managers object and the bullet are the two targets every config is applied to: the sections
// Save and DataManager land on the first, Projectile on the second.
struct SceneConfigTest : GameSceneFixture {
    GameObject* managers = world.CreateGameObject("Managers");
    GameObject* bullet = BuildBullet(world, PrefabKit::TemplateRoot(world));
    Save* save;
    DataManager* data;

    SceneConfigTest() {
        // Switched off before the components are added, so they are not woken and the tests read
        // what the config wrote.
        managers->SetActive(false);
        save = managers->AddComponent<Save>();
        data = managers->AddComponent<DataManager>();
    }
};

TEST_F(SceneConfigTest, TheShippedFileSetsTheStartAndTheTables) {
    ASSERT_TRUE(SceneConfig::ApplyFile(world, SceneConfigPath(), {managers, bullet}));
    EXPECT_TRUE(Lines(LogLevel::Error).empty()) << ::testing::PrintToString(Lines(LogLevel::Error));
    EXPECT_EQ(save->money, 0);
    EXPECT_EQ(save->armsLevel, 1);
    EXPECT_EQ(save->gunLevel, 1);
    EXPECT_FALSE(save->isWin);
    EXPECT_EQ(data->signReward.size(), 8u);
    EXPECT_EQ(data->dailyReward.size(), 4u);
    EXPECT_EQ(data->dailyGoals, (std::vector<int>{20, 3, 5, 10}));
    EXPECT_FALSE(data->adIsRelease);
    EXPECT_GT(bullet->GetComponent<Projectile>()->shootSpeed, 0);
    EXPECT_GT(bullet->GetComponent<Projectile>()->lifetime, 0);
}

// The four mistakes are a word where money wants a number, the unknown section Dragon, a list
// where DataManager wants an object, and the unknown field range. The valid gear and shootSpeed
// beside them must still arrive.
TEST_F(SceneConfigTest, EveryMistakeIsOneLineAndTheRestIsApplied) {
    const bool clean = SceneConfig::ApplyText(world, R"({"version": 1,
        "Save": {"money": "lots", "gear": 5},
        "Dragon": {"fire": 1},
        "DataManager": [1, 2],
        "Projectile": {"shootSpeed": 31, "range": 9}})",
                                              "scene.json", {managers, bullet});
    EXPECT_FALSE(clean);
    const std::vector<std::string> errors = Lines(LogLevel::Error);
    EXPECT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
    for (const std::string& line : errors) EXPECT_NE(line.find("scene.json"), std::string::npos) << line;
    EXPECT_EQ(save->money, 0) << "a bad value keeps the field";
    EXPECT_EQ(save->gear, 5);
    EXPECT_EQ(bullet->GetComponent<Projectile>()->shootSpeed, 31);
}

// In turn a wrong version, no version, a list instead of an object, and text that does not parse.
// The first two carry gear 5, so anything applied by mistake would show.
TEST_F(SceneConfigTest, AnotherVersionOrNoObjectChangesNothing) {
    for (const char* text : {R"({"version": 2, "Save": {"gear": 5}})", R"({"Save": {"gear": 5}})", "[1]", "{oops"}) {
        // Cleared each time so that the count of one below belongs to this text alone.
        world.log.Clear();
        EXPECT_FALSE(SceneConfig::ApplyText(world, text, "scene.json", {managers, bullet})) << text;
        EXPECT_EQ(Lines(LogLevel::Error).size(), 1u) << text;
        EXPECT_EQ(save->gear, 0) << text;
    }
}

}  // namespace
