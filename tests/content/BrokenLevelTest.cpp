#include "content/ContentRoot.h"
#include "game/economy/UIManager.h"
#include "game/player/PlayerManager.h"
#include "game/world/Fence.h"
#include "game/world/Good.h"
#include "platform/ui/Text.h"
#include "tests/content/GameSceneFixture.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>

namespace {

// A copy of the game's data with a level file of mistakes; the content root points at it.
struct BrokenLevelTest : GameSceneFixture {
    TempDir dir;
    BrokenLevelTest() {
        namespace fs = std::filesystem;
        for (const char* folder : {"anim", "i18n"})
            fs::copy(fs::path(ContentRoot()) / folder, dir.path / folder, fs::copy_options::recursive);
        fs::copy(fs::path(ContentRoot()) / "ads.json", dir.path / "ads.json");
        fs::create_directories(dir.path / "levels");
        SetContentRoot(dir.Str());
    }
    ~BrokenLevelTest() override { SetContentRoot(""); }
    void WriteLevel(const std::string& text) const { std::ofstream(dir.File("levels/tutorial.json")) << text; }
};

TEST_F(BrokenLevelTest, EveryMistakeIsOneLineAndTheRestOfTheSceneIsBuilt) {
    WriteLevel(R"({"objects": [
        {"prefab": "hero", "position": [0, 0, 0], "components": [{"type": "PlayerManager", "left": "Area1/Nowhere"}]},
        {"name": "Area1", "children": [
            {"prefab": "node-money", "name": "Atm", "position": [0, 0, 6],
             "components": [{"type": "Good", "modelValue": "lots", "colour": "red"}]},
            {"prefab": "dragon", "name": "Smaug", "position": [4, 0, 4]},
            {"prefab": "node-gear", "name": "Engine", "position": [-4, 0, 6], "components": [{"type": "Good", "modelValue": 40}]}
        ]},
        {"prefab": "fence", "position": [0, 0, -6], "components": [{"type": "Fence", "needLevel": 3}, {"type": "Gate"}]},
        {"prefab": "wall", "name": 12, "components": [{"type": 7}], "position": [0, 0, 30]}
    ]})");
    Boot();
    const std::vector<std::string> errors = Lines(LogLevel::Error);
    EXPECT_EQ(errors.size(), 7u) << ::testing::PrintToString(errors);
    for (const char* fragment :
         {"Good.modelValue should be a whole number", "has no field 'colour'", "unknown prefab \"dragon\"",
          "PlayerManager.left: no object at 'Area1/Nowhere'", "unknown component type 'Gate'",
          "has a name that is not a text: 12", "object 'Wall': a component entry needs a \"type\" text"})
        EXPECT_TRUE(world.log.Contains(fragment)) << fragment;
    for (const std::string& line : errors) EXPECT_NE(line.find("tutorial.json"), std::string::npos) << line;

    GameObject* atm = ObjectAt("Level/Area1/Atm");
    ASSERT_NE(atm, nullptr);
    EXPECT_EQ(atm->GetComponent<Good>()->modelValue, 100) << "a bad value leaves the prefab's";
    EXPECT_EQ(ObjectAt("Level/Area1/Engine")->GetComponent<Good>()->modelValue, 40);
    EXPECT_NE(ObjectAt("Level/Area1/Smaug"), nullptr) << "an unknown prefab still gives its object";
    EXPECT_EQ(ObjectAt("Level/fence")->GetComponent<Fence>()->needLevel, 3);
    ASSERT_NE(ObjectAt("Level/Wall"), nullptr) << "a bad name leaves the prefab's";
    EXPECT_EQ(ObjectAt("Level/Wall")->transform()->position(), Vector3(0, 0, 30));
    ASSERT_NE(PlayerManager::Instance(), nullptr);
    ASSERT_TRUE(PlayerManager::Instance()->left);
    EXPECT_EQ(PlayerManager::Instance()->left->name, "left")
        << "a reference that cannot be resolved keeps the prefab's";
    EXPECT_TRUE(PlayerManager::Instance()->touch) << "the scene still joins the hero to the HUD";
    ASSERT_NE(UIManager::Instance(), nullptr);
    EXPECT_EQ(UIManager::Instance()->moneyText->text, "0");
}

TEST_F(BrokenLevelTest, AMissingOrUnreadableLevelLeavesTheHudAndManagersAndSaysSo) {
    WriteLevel("{ \"objects\": [ ");
    Boot();
    EXPECT_TRUE(world.log.Contains("is not valid JSON")) << ::testing::PrintToString(Lines(LogLevel::Error));
    EXPECT_TRUE(world.log.Contains("places no hero"));
    ASSERT_NE(UIManager::Instance(), nullptr);
    EXPECT_EQ(UIManager::Instance()->moneyText->text, "0");
    Seconds(1);
    std::filesystem::remove(dir.File("levels/tutorial.json"));
    world.LoadScene(Scenes::Game);
    Frames(2);
    EXPECT_TRUE(world.log.Contains("cannot be read"));
}

}  // namespace
