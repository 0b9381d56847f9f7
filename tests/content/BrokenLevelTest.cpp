/*
 * Boots the game on content with mistakes in it and checks what is logged and what still gets
 * built. The fixture copies the shipped data into a folder of its own and points the content root
 * there; each test then writes its files before anything is prepared or booted. Mistakes inside
 * level entries cost one error line each and the game goes on, while a level that cannot be built
 * as a whole ends it with exit status 1. The later tests call PrepareLevel or PrepareContent
 * before Boot, to show that nothing is reported a second time.
 */
#include "content/Catalog.h"
#include "content/GameTypes.h"
#include "content/ContentRoot.h"
#include "game/hud/UIManager.h"
#include "game/player/PlayerManager.h"
#include "game/world/Fence.h"
#include "game/world/Good.h"
#include "platform/device/Application.h"
#include "platform/ui/Text.h"
#include "tests/content/GameSceneFixture.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A copy of the game's data with a level file of mistakes; the content root points at it.
struct BrokenLevelTest : GameSceneFixture {
    // The base fixture, and with it the world, is built before this folder and destroyed after it.
    TempDir dir;
    BrokenLevelTest() {
        namespace fs = std::filesystem;
        // The levels are left out on purpose: the folder made below starts empty, and each test
        // writes the only level there is.
        for (const char* folder : {"anim", "i18n", "config"})
            fs::copy(fs::path(ContentRoot()) / folder, dir.path / folder, fs::copy_options::recursive);
        fs::copy(fs::path(ContentRoot()) / "ads.json", dir.path / "ads.json");
        fs::create_directories(dir.path / "levels");
        SetContentRoot(dir.Str());
    }
    // The content root is not part of the fixture and would outlast it, so it is moved off dir
    // here, before dir itself is destroyed.
    ~BrokenLevelTest() override { SetContentRoot(""); }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk when
    // the next line of a test runs. A second call replaces the first text.
    void WriteLevel(const std::string& text) const { std::ofstream(dir.File("levels/tutorial.json")) << text; }
    // Counts whole lines that are equal, not lines that contain the text, so a message with
    // anything added counts as 0.
    size_t Count(const std::string& line) const {
        const std::vector<std::string> errors = Lines(LogLevel::Error);
        return size_t(std::count(errors.begin(), errors.end(), line));
    }
    // The message as the level reader logs it, with the file's full path in front.
    std::string Line(const std::string& rest) const { return "level '" + dir.File("levels/tutorial.json") + "': " + rest; }
};

TEST_F(BrokenLevelTest, EveryMistakeIsOneLineAndTheRestOfTheSceneIsBuilt) {
    // The file as a whole is sound: it parses, has its version and places one hero. The twelve
    // mistakes are spread over nine entries, and three of those (Atm, wall and bystander) hold two
    // each, to show that the first does not hide the second.
    WriteLevel(R"({"version": 1, "objects": [
        {"prefab": "hero", "position": [0, 0, 0], "components": [{"type": "PlayerManager", "left": "Area1/Nowhere"}]},
        {"name": "Area1", "children": [
            {"prefab": "node-money", "name": "Atm", "position": [0, 0, 6],
             "components": [{"type": "Good", "modelValue": "lots", "colour": "red"}]},
            {"prefab": "dragon", "name": "Smaug", "position": [4, 0, 4]},
            {"prefab": "node-gear", "name": "Engine", "position": [-4, 0, 6],
             "components": [{"type": "Good", "modelValue": 40, "resourceType": 99}]},
            {"prefab": "node-gear", "name": "Mine", "position": [-8, 0, 6],
             "components": [{"type": "Good", "modelValue": 10000000000}]}
        ]},
        {"name": "Imposter", "components": [{"type": "PlayerManager"}]},
        {"prefab": "fence", "position": [0, 0, -6], "components": [{"type": "Fence", "needLevel": 3}, {"type": "Gate"}]},
        {"prefab": "wall", "name": 12, "components": [{"type": 7}], "position": [0, 0, 30]},
        {"prefab": "bystander", "postion": [1, 0, 1], "components": [{"type": "Ordinary", "modelValue": -5}]}
    ]})");
    Boot();
    const std::vector<std::string> errors = Lines(LogLevel::Error);
    // The message lists every kind the catalogue knows, in name order.
    auto KindList = [] {
        // Taken from the catalogue and not written out, so a new prefab kind does not break the
        // test. Kinds b and a give "a", "b" with their quotes.
        std::vector<std::string> kinds = GameCatalog().PrefabKinds();
        std::sort(kinds.begin(), kinds.end());
        std::string list;
        for (const std::string& kind : kinds) list += (list.empty() ? "\"" : ", \"") + kind + "\"";
        return list;
    };
    for (const std::string& line : {
             Line("object 'hero', PlayerManager.left: no object at 'Area1/Nowhere'"),
             Line("object 'Area1/Atm', Good.modelValue: should be a whole number from 0 to 1073741824, not \"lots\""),
             Line("object 'Area1/Atm', Good.colour: Good has no such field"),
             Line("object 'Area1/Smaug', key 'prefab': no prefab kind \"dragon\"; the kinds are " + KindList()),
             Line("object 'Area1/Engine', Good.resourceType: should be a whole number from 0 to 4, not 99"),
             Line("object 'Area1/Mine', Good.modelValue: should be a whole number from 0 to 1073741824, not "
                  "10000000000"),
             Line("object 'Imposter', key 'components': item 0 PlayerManager comes only with the prefab \"hero\"; "
                  "left out"),
             Line("object 'fence', key 'components': item 1 names no component type \"Gate\""),
             Line("object 'wall', key 'name': should be a text that is not empty, not 12"),
             Line("object 'wall', key 'components': item 0 should have a \"type\" text, not 7"),
             Line("object 'bystander', key 'postion': unknown key; an object entry has name, prefab, tag, layer, "
                  "active, position, rotation, scale, components, children"),
             Line("object 'bystander', Ordinary.modelValue: should be a whole number from 0 to 1073741824, not -5"),
         })
        EXPECT_EQ(Count(line), 1u) << line << "\n" << ::testing::PrintToString(errors);
    // Together with the count of one for each line above, this rules out follow-on errors, such as
    // a second complaint about an object already reported.
    EXPECT_EQ(errors.size(), 12u) << ::testing::PrintToString(errors);

    GameObject* atm = ObjectAt("Level/Area1/Atm");
    ASSERT_NE(atm, nullptr);
    EXPECT_EQ(atm->GetComponent<Good>()->modelValue, 100) << "a bad value leaves the prefab's";
    // Engine's entry has a good value beside a bad one. Each field stands alone: 40 is taken,
    // while the refused 99 leaves the gear type that the prefab gave.
    EXPECT_EQ(ObjectAt("Level/Area1/Engine")->GetComponent<Good>()->modelValue, 40);
    EXPECT_EQ(ObjectAt("Level/Area1/Engine")->GetComponent<Good>()->resourceType, ResourceType::Gear);
    EXPECT_NE(ObjectAt("Level/Area1/Smaug"), nullptr) << "an unknown prefab still gives its object";
    ASSERT_NE(ObjectAt("Level/Imposter"), nullptr);
    EXPECT_EQ(ObjectAt("Level/Imposter")->GetComponent<PlayerManager>(), nullptr) << "no bare hero";
    // The unknown "Gate" is dropped from the list without costing the fence the component before
    // it.
    EXPECT_EQ(ObjectAt("Level/fence")->GetComponent<Fence>()->needLevel, 3);
    // The error lines call this object 'wall', after its prefab kind, but the object itself has
    // the prefab's own name, "Wall".
    ASSERT_NE(ObjectAt("Level/Wall"), nullptr) << "a bad name leaves the prefab's";
    EXPECT_EQ(ObjectAt("Level/Wall")->transform()->position(), Vector3(0, 0, 30));
    ASSERT_NE(PlayerManager::Instance(world), nullptr);
    ASSERT_TRUE(PlayerManager::Instance(world)->left);
    EXPECT_EQ(PlayerManager::Instance(world)->left->name, "left")
        << "a reference that cannot be resolved keeps the prefab's";
    EXPECT_TRUE(PlayerManager::Instance(world)->touch) << "the scene still joins the hero to the HUD";
    ASSERT_NE(UIManager::Instance(world), nullptr);
    EXPECT_EQ(UIManager::Instance(world)->moneyText->text, "0");
    EXPECT_FALSE(world.Get<Application>().quitRequested) << "mistakes in entries do not stop the game";
}

// A level that cannot be built as a whole stops the game with its one line and a failure status,
// instead of playing on an empty level.
TEST_F(BrokenLevelTest, ALevelThatCannotBeBuiltStopsTheGameWithItsLine) {
    // In the first case the text is 29 characters long with its last space, so the end of input is
    // reported at column 30. The two hero cases parse well and fail on the count, 0 and 2, where
    // exactly one is needed.
    const struct {
        const char* text;  // none: no file
        const char* line;
    } cases[] = {
        {"{ \"version\": 1, \"objects\": [ ", "line 1, column 30: unexpected end of input; expected '[', '{', or a literal"},
        {R"({"version": 1, "objects": [{"name": "Area1"}]})", "places no hero (an entry with \"prefab\": \"hero\")"},
        {R"({"version": 1, "objects": [{"prefab": "hero"}, {"prefab": "hero"}]})", "places 2 heroes; the game has one"},
        {R"({"objects": [{"prefab": "hero"}]})", "has no \"version\"; this game reads version 1"},
        {nullptr, "cannot be read: No such file or directory"},
    };
    for (const auto& c : cases) {
        // Without this the last case, which writes nothing, would find the level of the case
        // before it. Removing a file that is not there is no error.
        std::filesystem::remove(dir.File("levels/tutorial.json"));
        if (c.text) WriteLevel(c.text);
        // Before the first frame, as the game starts ...
        World starting{{.echoLog = false}};
        EXPECT_FALSE(PrepareLevel(starting)) << c.line;
        // Lines of every level count here, so a failed preparation logs its one error and nothing
        // else.
        EXPECT_EQ(starting.log.Lines().size(), 1u) << c.line;
        EXPECT_EQ(starting.log.Lines().at(0).text, Line(c.line));
        // ... and as the game scene is built again later.
        World later{{.echoLog = false}};
        RegisterScenes(later);
        later.LoadScene(Scenes::Load);
        Application& application = later.Get<Application>();
        // The bound keeps a game that never asks to quit from hanging the test; the next check
        // then fails instead.
        for (int frame = 0; frame < 10 && !application.quitRequested; ++frame) later.Step(1.0 / 60.0);
        EXPECT_TRUE(application.quitRequested) << c.line;
        // The status that --help describes as "the game could not run".
        EXPECT_EQ(application.exitStatus, 1) << c.line;
        std::vector<std::string> errors;
        for (const LogLine& line : later.log.Lines())
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        EXPECT_EQ(errors, std::vector<std::string>{Line(c.line)});
        EXPECT_EQ(later.FindObjectOfType<UIManager>(true), nullptr) << "nothing of the game scene is built";
    }
}

TEST_F(BrokenLevelTest, TheLevelIsReadBeforeTheFirstFrameAndBuiltFromWhatWasRead) {
    WriteLevel(R"({"version": 1, "objects": [{"prefab": "hero"}, {"name": "Area1", "components": [{"type": "Good"}]}]})");
    ASSERT_TRUE(PrepareLevel(world));
    // Checked before Boot, which shows that the mistakes are logged as the file is read and not
    // when its objects are built.
    EXPECT_EQ(Count(Line("object 'Area1', key 'components': item 0 Good comes only with the prefab \"node-energy\", "
                         "\"node-gear\", \"node-money\", \"node-red-ore\", \"node-yellow-ore\"; left out")),
              1u);
    // This is not JSON, so a second reading of the file would add an error line and stop the game.
    // The checks after Boot therefore hold only if the level is built from what PrepareLevel kept.
    WriteLevel("changed afterwards");
    Boot();
    EXPECT_EQ(Lines(LogLevel::Error).size(), 1u) << "each line once" << ::testing::PrintToString(Lines(LogLevel::Error));
    EXPECT_NE(ObjectAt("Level/Area1"), nullptr);
    ASSERT_NE(PlayerManager::Instance(world), nullptr);
    EXPECT_FALSE(world.Get<Application>().quitRequested);
}

}  // namespace

namespace {

TEST_F(BrokenLevelTest, ABrokenTermsFileIsSaidOnceThroughBootAndTheGameScene) {
    // The level is sound, so the boot is not stopped before the game scene is reached.
    WriteLevel(R"({"version": 1, "objects": [{"prefab": "hero"}]})");
    // Cut off after the colon, so the file cannot be parsed at all.
    std::ofstream(dir.File("i18n/terms.json")) << R"({"terms": {"Plot/Start": )";
    PrepareContent(world);  // as the front end does before the first frame
    Boot();
    size_t lines = 0;
    // The comparison adds 1 for a line that mentions the term file and 0 for others; errors of
    // another kind do not disturb the count.
    for (const std::string& line : Lines(LogLevel::Error)) lines += line.find("term file") != std::string::npos;
    EXPECT_EQ(lines, 1u) << ::testing::PrintToString(Lines(LogLevel::Error));
}

}  // namespace

namespace {

// A key given twice whose first value held a repeat of its own: the first value is gone, yet
// its repeat is still named, by line, and the game boots on the last values.
TEST_F(BrokenLevelTest, ARepeatInsideAReplacedValueIsNamedByEveryReaderAndTheGameBoots) {
    struct File {
        const char* name;
        const char* key;     // a key of the file's top object, given once more before its real value
    };
    // Each key has to be one that the shipped file really has at its top, or the added one would
    // not be a repeat and the outer line would be missing.
    const File files[] = {{"levels/tutorial.json", "objects"}, {"i18n/terms.json", "terms"},
                          {"anim/player.json", "clips"},      {"config/scene.json", "Save"},
                          {"ads.json", "release"}};
    // The root leaves dir just long enough to learn where the shipped files are, and must be back
    // before PrepareContent reads anything. The originals are needed because the fixture copied no
    // level.
    SetContentRoot("");
    const std::filesystem::path shippedRoot = ContentRoot();
    SetContentRoot(dir.Str());
    for (const File& f : files) {
        std::ifstream in(shippedRoot / f.name);
        std::stringstream text;
        text << in.rdbuf();
        const std::string shipped = text.str();
        // Drops the opening brace, which the new first line supplies; the file must therefore
        // start with "{" and nothing before it.
        const std::string given = shipped.substr(1);
        std::ofstream(dir.File(f.name)) << "{\"" << f.key << "\": [{\"name\": \"a\", \"name\": \"b\"}],\n" << given;
    }
    PrepareContent(world);
    Boot();
    const std::vector<std::string> errors = Lines(LogLevel::Error);
    for (const File& f : files) {
        SCOPED_TRACE(f.name);
        const std::string path = dir.File(f.name);
        // The text stops at the line number because that depends on where each shipped file has
        // its key; the end of the message is looked for separately below.
        const std::string outer = std::string("key '") + f.key + "' (line ";  // where it is given again
        const std::string inner = std::string("key 'name' (line 1, at /") + f.key + "/0) is given twice; the last one counts";
        size_t outerLines = 0, innerLines = 0;
        for (const std::string& line : errors) {
            // All five files log into the same world, and the inner messages are alike, so each
            // file's lines are picked out by its path.
            if (line.find(path) == std::string::npos) continue;
            outerLines += line.find(outer) != std::string::npos && line.find("is given twice") != std::string::npos;
            innerLines += line.find(inner) != std::string::npos;
        }
        EXPECT_EQ(outerLines, 1u) << ::testing::PrintToString(errors);
        EXPECT_EQ(innerLines, 1u) << ::testing::PrintToString(errors);
    }
    EXPECT_NE(PlayerManager::Instance(world), nullptr);
    EXPECT_FALSE(world.Get<Application>().quitRequested);
}

}  // namespace
