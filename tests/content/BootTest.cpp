// The shipped game booted as the application boots it: the loading scene fills its bar while the
// game scene is built over the frames, shows a full bar for a second and switches over.

#include "content/audio/GameClips.h"
#include "game/core/AudioManager.h"
#include "game/core/Load.h"
#include "game/core/Localization.h"
#include "game/hud/UIManager.h"
#include "platform/audio/AudioBank.h"
#include "platform/ui/All.h"
#include "tests/content/GameSceneFixture.h"

namespace {

using BootTest = GameSceneFixture;

TEST_F(BootTest, TheBarFillsAsTheGameSceneIsBuiltThenHoldsFullForASecond) {
    RegisterScenes(world);
    world.LoadScene(Scenes::Load);
    Frame();
    ASSERT_EQ(world.ActiveSceneName(), Scenes::Load);
    Ref<Load> load = ObjectAt("LoadCanvas")->GetComponent<Load>();
    ASSERT_TRUE(load);

    struct Seen {
        float fill;
        std::string text;
    };
    std::vector<Seen> seen;
    for (int frame = 0; frame < 600 && load; ++frame) {
        seen.push_back({load->progress->fillAmount(), load->text->text});
        // Nothing of the game scene runs before the switch-over.
        EXPECT_EQ(UIManager::Instance(world), nullptr);
        Frame();
    }
    ASSERT_FALSE(load) << "the loading screen went with its scene";
    ASSERT_EQ(world.ActiveSceneName(), Scenes::Game);

    int between = 0, full = 0;
    float last = 0;
    for (const Seen& s : seen) {
        EXPECT_GE(s.fill, last) << s.text;
        last = s.fill;
        if (s.fill == 1) {
            EXPECT_EQ(s.text, "100%");
            ++full;
            continue;
        }
        EXPECT_LE(s.fill, 0.9f);
        EXPECT_EQ(s.text, std::to_string(int(s.fill * 100.0f)) + "%");
        if (s.fill > 0 && s.fill < 0.9f) ++between;
    }
    EXPECT_GE(between, 3) << "the bar moves over several frames";
    EXPECT_GE(full, 60) << "a second at 100 %";
    EXPECT_LE(full, 62);

    Frames(2);
    ASSERT_NE(Localization::Instance(world), nullptr) << "made by the loading scene, kept across the switch";
    EXPECT_NE(UIManager::Instance(world), nullptr);
    EXPECT_TRUE(Lines(LogLevel::Error).empty()) << ::testing::PrintToString(Lines(LogLevel::Error));
    EXPECT_TRUE(world.log.Contains("publisher services set up"));
    // Every clip is in the bank before anything of the game scene can ask for one.
    EXPECT_EQ(world.Get<AudioBank>().Paths().size(), GameClips::Count());
    // Nothing is heard here: no clip was drawn, and nothing began drawing them.
    for (const std::string& path : world.Get<AudioBank>().Paths())
        EXPECT_FALSE(world.Get<AudioBank>().Load(path)->drawn()) << path;
    EXPECT_FALSE(GameClips::DrawingStarted());
    ASSERT_NE(AudioManager::Instance(world), nullptr);
    EXPECT_TRUE(AudioManager::Instance(world)->MusicPlayer->clip);
}

}  // namespace
