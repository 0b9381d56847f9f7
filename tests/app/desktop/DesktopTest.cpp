// The desktop game in its window, on SDL's offscreen driver (a real OpenGL context without a
// display): losing focus holds the game still; without a display it says so. The screenshots are
// taken by scripts (DesktopScriptTest).

#include "app/Desktop.h"
#include "content/Scenes.h"
#include "game/core/ObjectPool.h"
#include "platform/device/Application.h"
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string shotDir = SMASH_SHOT_DIR;

// A game started as main does it, in a window of its own.
struct Game {
    World world{{.echoLog = false}};
    std::unique_ptr<Desktop> desktop;

    explicit Game(const std::string& systemLanguage, DesktopOptions options = {}) {
        ObjectPool::ResetInstance(world);
        world.Get<Application>().systemLanguage = systemLanguage;
        PrepareContent(world);
        RegisterScenes(world);
        world.LoadScene(Scenes::Load);
        desktop = std::make_unique<Desktop>(world, options, "");
    }
    ~Game() {
        desktop.reset();
        ObjectPool::ResetInstance(world);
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

// What a recorder is told: the pointer events the player's input gave, from the first frame on,
// and the cancel of a held press when the window loses its focus; not the game's own.
TEST(Desktop, TheRecorderIsToldOfThePlayersPointerEventsFromTheFirstFrame) {
    struct Told : PointerObserver {
        std::vector<std::pair<PointerAction, Vector2>> events;
        void Observe(PointerAction action, Vector2 at, int) override { events.emplace_back(action, at); }
    } told;
    Game game("English");
    std::string error;
    ASSERT_TRUE(game.desktop->Open(error)) << error;
    game.desktop->SetRecorder(&told);
    const auto push = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) e.motion.x = x, e.motion.y = y;
        else e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
        SDL_PushEvent(&e);
    };
    const auto focus = [](Uint8 change) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = change;
        SDL_PushEvent(&e);
    };
    push(SDL_MOUSEBUTTONDOWN, 10, 20);
    game.desktop->Frame(1.0 / 60.0);
    EXPECT_TRUE(told.events.empty()) << "input before the first frame does not reach the game";
    push(SDL_MOUSEBUTTONDOWN, 100, 200);
    push(SDL_MOUSEMOTION, 130, 190);
    game.desktop->Frame(1.0 / 60.0);
    focus(SDL_WINDOWEVENT_FOCUS_LOST);
    game.desktop->Frame(1.0 / 60.0);
    focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    game.desktop->Frame(1.0 / 60.0);
    const float h = float(game.desktop->height());
    const std::vector<std::pair<PointerAction, Vector2>> wanted = {
        {PointerAction::Down, {100, h - 200}}, {PointerAction::Move, {130, h - 190}}, {PointerAction::Cancel, {0, 0}}};
    EXPECT_EQ(told.events, wanted);
    EXPECT_EQ(game.world.Get<EventSystem>().observer, nullptr) << "told only while the window hands its input in";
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
