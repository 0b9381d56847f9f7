/*
 * Checks DataManager's text tables in each language, the reward tables a level file sets, and the
 * network check. Most tests call Launch to put a Localization into the world and then FirstFrame
 * to add the DataManager and step once, because the tables are filled in that step and not at
 * creation. A later change of language reaches the texts through Languages(). Tests of scene
 * values build the component from JSON with LoadLevel and must step the world themselves before
 * they read it.
 */
#include "content/LevelLoader.h"
#include "game/core/DataManager.h"
#include "game/core/Keys.h"
#include "game/core/Localization.h"
#include "platform/device/Application.h"
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

namespace {

struct DataManagerTest : ::testing::Test {
    World world{{.echoLog = false}};

    Localization* localization = nullptr;
    // Localization picks its language while it is being added, so the system language must be set
    // before AddComponent.
    void Launch(const char* systemLanguage) {
        world.Get<Application>().systemLanguage = systemLanguage;
        localization = world.CreateGameObject("Localization")->AddComponent<Localization>();
    }
    DataManager* FirstFrame() {
        DataManager* data = world.CreateGameObject("DataManager")->AddComponent<DataManager>();
        world.Step(0.016);
        return data;
    }
    // Gives null when the text yields no root, no child named "Managers" or no DataManager on it,
    // so callers assert the result before using it. The world is not stepped here: the tables
    // still hold what the file gave.
    DataManager* LoadLevel(const std::string& text) {
        Catalog catalog;
        // The loader finds the "type" names of the JSON through the catalog, so DataManager has to
        // be registered before the text is loaded.
        catalog.AddComponent<DataManager>();
        LevelLoader loader(world, catalog);
        GameObject* root = loader.LoadText(text, "level.json", "Level");
        EXPECT_FALSE(loader.HadErrors());
        Transform* managers = root ? root->transform()->Find("Managers") : nullptr;
        return managers ? managers->gameObject()->GetComponent<DataManager>() : nullptr;
    }
};

// Replaces the first occurrence only and returns the text unchanged when the placeholder is
// absent. The text is taken by value, so the caller's format string keeps its placeholders.
std::string Replace(std::string text, std::string_view place, std::string_view value) {
    if (const size_t at = text.find(place); at != std::string::npos) text.replace(at, place.size(), value);
    return text;
}

}  // namespace

TEST_F(DataManagerTest, TheFirstFrameFillsEveryTableInTheLanguageOfTheRun) {
    struct Case {
        const char* system;
        const char* task0;
        const char* event1;
        const char* title2;
    };
    for (const Case c : {Case{"ChineseSimplified", "毁坏20个物品", "一分钟内收益双倍", "队友前来支援！"},
                         Case{"English", "Destroy 20 items", "Double the income within 1 minute",
                              "Teammates come to support!"},
                         Case{"ChineseTraditional", "毀壞20個物品", "一分鐘內收益雙倍", "隊友前來支援！"}}) {
        SCOPED_TRACE(c.system);
        // Each language gets a world of its own, since the choice is made once, when Localization
        // is created.
        World w{{.echoLog = false}};
        w.Get<Application>().systemLanguage = c.system;
        w.CreateGameObject("Localization")->AddComponent<Localization>();
        DataManager* data = w.CreateGameObject("DataManager")->AddComponent<DataManager>();
        EXPECT_TRUE(data->dailyTasks.empty()) << "filled on the first frame, not at creation";
        w.Step(0.016);
        EXPECT_EQ(data->languageText, (std::vector<std::string>{"简体中文", "ENGLISH", "繁體中文"}));
        EXPECT_EQ(data->dayText, (std::vector<std::string>{"第{0}天", "Day {0}", "第{0}天"}));
        // The sizes are asserted, not just expected, so that a short table ends the test before
        // the indexing below reads past its end.
        ASSERT_EQ(data->dailyTasks.size(), 4u);
        ASSERT_EQ(data->randomEvent.size(), 3u);
        ASSERT_EQ(data->eventTitle.size(), 3u);
        EXPECT_EQ(data->dailyTasks[0], c.task0);
        EXPECT_EQ(data->randomEvent[1], c.event1);
        EXPECT_EQ(data->eventTitle[2], c.title2);
    }
}

TEST_F(DataManagerTest, LanguagesFollowsTheChoiceOnlyWhenCalled) {
    Launch("English");
    DataManager* data = FirstFrame();
    localization->SetLanguageIsChinese(Language::TW);
    // A whole frame passes after the change to show that stepping does not refresh the tables
    // either.
    world.Step(0.016);
    EXPECT_EQ(data->dailyTasks[3], "Watch 10 ads") << "the tables wait for Languages()";
    data->Languages();
    EXPECT_EQ(data->dailyTasks, (std::vector<std::string>{"毀壞20個物品", "觸發3次隨機事件", "參與5次盲盒抽獎", "觀看10次廣告"}));
    EXPECT_EQ(data->randomEvent[0], "30s內移動速度加快");
    EXPECT_EQ(data->eventTitle[1], "系統出現故障！");
    localization->SetLanguageIsChinese(Language::CN);
    data->Languages();
    EXPECT_EQ(data->dailyTasks[2], "参与5次盲盒抽奖");
    EXPECT_EQ(data->eventTitle[0], "获得神秘力量！");

    // 7 is none of the three languages used here, so the tables must keep the CN texts of the call
    // before.
    localization->SetLanguageIsChinese(static_cast<Language>(7));
    data->Languages();
    EXPECT_EQ(data->dailyTasks[2], "参与5次盲盒抽奖") << "an unknown language leaves the tables as they were";
}

TEST_F(DataManagerTest, TheEnglishCoinGiftShowsTheAmountOnly) {
    Launch("English");
    DataManager* data = FirstFrame();
    struct Case {
        Language language;
        const char* shown;
    };
    for (const Case c : {Case{Language::EN, "Get 250 gold coins"}, Case{Language::CN, "获得250钞票"},
                         Case{Language::TW, "獲得250钞票"}}) {
        localization->SetLanguageIsChinese(c.language);
        data->Languages();
        // The coin gift is the one at index 2. The reference is taken anew in each round, after
        // Languages() has refilled the table.
        const std::string& format = data->randomEvent[2];
        EXPECT_EQ(format.find("{1}") != std::string::npos, c.language != Language::EN) << format;
        // For CN, {0} becomes 250 and {1} becomes the unit, giving 获得250钞票. The English format has
        // no {1}, so the outer Replace finds nothing and the unit is dropped.
        EXPECT_EQ(Replace(Replace(format, "{0}", "250"), "{1}", "钞票"), c.shown);
    }
}

TEST_F(DataManagerTest, WithoutLocalizationTheStoredLanguageIsUsed) {
    // Launch is not called, so the world has no Localization. The preference must be in place
    // before the first frame, which is when the tables are filled.
    world.prefs.SetInt(Keys::CurrentLanguage, int(Language::CN));
    DataManager* data = FirstFrame();
    EXPECT_EQ(data->dailyTasks[0], "毁坏20个物品");
    EXPECT_TRUE(world.log.Contains("no Localization"));
}

TEST_F(DataManagerTest, SceneTablesComeFromTheLevelFile) {
    Launch("English");
    DataManager* data = LoadLevel(R"({"version": 1, "objects": [{"name": "Managers", "components": [{"type": "DataManager",
        "signReward": [10, 20, 30, 40, 50, 60, 70, 80], "dailyReward": [1, 2, 3, 4], "dailyGoals": [20, 3, 5, 10],
        "adIsRelease": true, "button": "Managers/Skip"}], "children": [{"name": "Skip"}]}]})");
    ASSERT_TRUE(data);
    world.Step(0.016);
    EXPECT_EQ(data->signReward, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80}));
    EXPECT_EQ(data->dailyReward, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(data->adIsRelease);
    ASSERT_TRUE(data->button);
    // The path "Managers/Skip" in the file has become a reference to the child object of that
    // name.
    EXPECT_EQ(data->button->gameObject()->name, "Skip");
    // Complete tables with the right goals are kept silently; the repairs in the next test log
    // with this prefix.
    EXPECT_FALSE(world.log.Contains("DataManager."));
}

TEST_F(DataManagerTest, ShortTablesAreCompletedAndWrongGoalsReplaced) {
    Launch("English");
    DataManager* data = LoadLevel(R"({"version": 1, "objects": [{"name": "Managers", "components": [{"type": "DataManager",
        "signReward": [7, 7], "dailyReward": [], "dailyGoals": [1, 1, 1, 1]}]}]})");
    ASSERT_TRUE(data);
    world.Step(0.016);
    // The two entries of the file stay at the front and the six missing ones are filled in behind
    // them, which makes the eight needed.
    EXPECT_EQ(data->signReward, (std::vector<int>{7, 7, 300, 400, 500, 600, 1000, 50}));
    EXPECT_EQ(data->dailyReward, DataManager::defaultDailyReward);
    // The goals have the right length but wrong values, so the whole table is replaced. The
    // numbers must agree with the task texts, which have them written in: 20 items, 3 events, 5
    // draws, 10 ads.
    EXPECT_EQ(data->dailyGoals, (std::vector<int>{20, 3, 5, 10}));
    EXPECT_TRUE(world.log.Contains("DataManager.signReward has 2 entries, 8 needed"));
    EXPECT_TRUE(world.log.Contains("DataManager.dailyReward has 0 entries"));
    EXPECT_TRUE(world.log.Contains("DataManager.dailyGoals must be 20, 3, 5, 10"));
}

TEST_F(DataManagerTest, NetworkReachability) {
    DataManager* data = FirstFrame();
    Application& app = world.Get<Application>();
    for (const auto& [reach, reachable] : {std::pair{NetworkReachability::NotReachable, false},
                                          std::pair{NetworkReachability::ViaCarrierDataNetwork, true},
                                          std::pair{NetworkReachability::ViaLocalAreaNetwork, true}}) {
        // No step follows the change, so the answer has to come from the value at the moment of
        // the call.
        app.internetReachability = reach;
        EXPECT_EQ(data->IsNetworkReachability(), reachable);
    }
}
