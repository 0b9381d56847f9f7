// The desktop game in its window, on SDL's offscreen driver (a real OpenGL context without a
// display): losing focus holds the game still; without a display it says so. The screenshots are
// taken by scripts (DesktopScriptTest).

#include "app/Desktop.h"
#include "content/Scenes.h"
#include "game/core/ObjectPool.h"
#include "platform/device/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

const std::string shotDir = SMASH_SHOT_DIR;

// A game started as main does it, in a window of its own.
struct Game {
    World world{{.echoLog = false}};
    std::unique_ptr<Desktop> desktop;

    explicit Game(const std::string& systemLanguage, DesktopOptions options = {}) {
        ObjectPool::ResetInstance();
        world.Get<Application>().systemLanguage = systemLanguage;
        PrepareContent(world);
        RegisterScenes(world);
        world.LoadScene(Scenes::Load);
        desktop = std::make_unique<Desktop>(world, options, "");
    }
    ~Game() {
        desktop.reset();
        ObjectPool::ResetInstance();
    }
    void Seconds(double s) {
        for (int i = 0; i < int(s * 60 + 0.5); ++i) desktop->Frame(1.0 / 60.0);
    }
};

}  // namespace

TEST(Desktop, LosingFocusStopsBothClocksAndLeavesTheTimeScale) {
    Game game("English");
    std::string error;
    ASSERT_TRUE(game.desktop->Open(error)) << error;
    game.Seconds(1);
    game.world.time.timeScale = 1.5f;
    const double gameTime = game.world.time.time(), realTime = game.world.time.unscaledTime();
    game.desktop->SetFocusLost(true);
    game.Seconds(1);
    EXPECT_EQ(game.world.time.time(), gameTime);
    EXPECT_EQ(game.world.time.unscaledTime(), realTime);
    EXPECT_FLOAT_EQ(game.world.time.timeScale, 1.5f);
    game.desktop->SetFocusLost(false);
    game.Seconds(1);
    EXPECT_GT(game.world.time.time(), gameTime);
}

// Played by the real clock, the world still moves in whole steps of 1/60 s, as a script's replay does.
TEST(Desktop, AFrameByTheClockStepsWholeSixtiethsOfASecond) {
    Game game("English");
    std::string error;
    ASSERT_TRUE(game.desktop->Open(error)) << error;
    for (int frame = 0; frame < 8; ++frame) game.desktop->Frame();
    const int steps = game.world.time.frameCount();
    EXPECT_GT(steps, 0);
    EXPECT_NEAR(game.world.time.unscaledTime(), steps / 60.0, 1e-4);
    EXPECT_NEAR(game.world.time.unscaledDeltaTime(), 1 / 60.0, 1e-6);
}

TEST(Desktop, WithoutADisplaySaysSoAndPointsToHeadless) {
    const std::string log = shotDir + "/nodisplay.log";
    std::filesystem::create_directories(shotDir);
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 '" + std::string(SMASH_GAME_BINARY) +
                                "' --data-dir '" + shotDir + "/nodisplay-data' > '" + log + "' 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    std::FILE* f = std::fopen(log.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char text[4096] = {};
    const size_t n = std::fread(text, 1, sizeof(text) - 1, f);
    std::fclose(f);
    EXPECT_NE(std::string(text, n).find("--headless"), std::string::npos) << text;
}
