// The loading screen as the boot scene builds it, loading a stand-in game scene whose steps set
// the progress it reports, and the game scene's ad buttons.

#include "content/Scenes.h"
#include "content/hud/Hud.h"
#include "content/screens/LoadScreen.h"
#include "game/core/Config.h"
#include "game/player/GameControl.h"
#include "game/core/Load.h"
#include "game/core/ObjectPool.h"
#include "platform/ui/All.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LoadTest : ::testing::Test {
    World world{{.echoLog = false}};
    Ref<Load> load;

    // A game scene of two steps, run one a frame: weights 9999 and 1 put the progress at
    // 0.9 × 9999/10000 (just below 0.9), then at 0.9.
    void RegisterGame() {
        world.RegisterSceneSteps(Load::gameScene, [](World&, SceneBuild& build) {
            build.slice = 1;
            build.Then([](World& w) { w.CreateGameObject("game"); }, 9999);
            build.Then([](World&) {}, 1);
        });
    }
    void Start() {
        PrepareContent(world);
        load = BuildLoadScreen(world)->GetComponent<Load>();
        ASSERT_NE(load, nullptr);
    }
    void Frame() { world.Step(1.0 / 60.0); }
    std::string Shown() const { return load->text->text; }
    float Fill() const { return load->progress->fillAmount(); }
};

TEST_F(LoadTest, TheBarFollowsTheLoadAndShowsAFullSecondAt90Percent) {
    RegisterGame();
    Start();
    EXPECT_EQ(world.log.Lines().size(), 1u);
    EXPECT_TRUE(world.log.Contains("publisher services set up")) << "at creation, once";

    Frame();  // the first frame starts the load at its end, after showing the progress then
    EXPECT_EQ(Shown(), "0%");
    Frame();
    EXPECT_EQ(Shown(), "89%") << "0.89991 is truncated, never rounded up";
    EXPECT_NEAR(Fill(), 0.9f * 0.9999f, 1e-6);
    Frame();  // at exactly 0.9: 90, then at once the full bar
    EXPECT_EQ(Shown(), "100%");
    EXPECT_EQ(Fill(), 1.0f);

    int held = 0;
    while (load && held < 200) {
        Frame();
        ++held;
        if (!load) break;
        // Also in the frame after the one that allows it, when the bar is set from the load again.
        ASSERT_EQ(Shown(), "100%");
        ASSERT_EQ(Fill(), 1.0f);
        ASSERT_NE(world.ActiveSceneName(), Load::gameScene);
    }
    // One second of frames, the frame that allows the switch-over and the one in which it completes.
    EXPECT_EQ(held, 60 + 1);
    EXPECT_EQ(world.ActiveSceneName(), Load::gameScene);
    EXPECT_NE(world.Find("game"), nullptr);
}

TEST_F(LoadTest, WithoutTheGameSceneTheScreenStaysUpAndSaysSo) {
    Start();
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(Shown(), "0%");
    EXPECT_NE(world.Find("LoadCanvas"), nullptr);
    EXPECT_TRUE(world.log.Contains("no scene named 'Tutorial'"));
}

TEST(GameControlTest, AdButtonsAreUsableWhileAdsAreOffAndMarkedOtherwise) {
    struct Case {
        bool isNotAd;
        bool usable;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.isNotAd);
        World world{{.echoLog = false}};
        PrepareContent(world);
        const Hud hud = BuildHud(world);
        ASSERT_FALSE(hud.adButtons.empty());
        GameObject* go = world.CreateGameObject("GameControl");
        auto* control = go->AddComponent<GameControl>();
        for (Button* button : hud.adButtons) {
            control->btn.emplace_back(button);
            button->interactable = !c.usable;
        }
        const bool shipped = Config::isNotAd;
        Config::isNotAd = c.isNotAd;
        world.Step(1.0 / 60.0);  // no ad is loaded: the first frame refreshes with false
        Config::isNotAd = shipped;
        for (Button* button : hud.adButtons) {
            EXPECT_EQ(button->interactable, c.usable);
            Transform* marker = button->transform()->GetChild(button->transform()->childCount() - 1);
            EXPECT_EQ(marker->gameObject()->activeSelf(), !c.usable);
        }
    }
}

}  // namespace
