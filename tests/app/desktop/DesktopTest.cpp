// The desktop game in its window, on SDL's offscreen driver (a real OpenGL context without a
// display): screenshots of the story panel, of play and of the settings panel in Chinese and in
// English, checked for what they must show. The pictures stay in the build folder.

#include "app/Desktop.h"
#include "content/Scenes.h"
#include "game/core/ObjectPool.h"
#include "game/economy/UIManager.h"
#include "platform/device/Application.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/app/desktop/Shots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

const std::string shotDir = SMASH_SHOT_DIR;

struct Box {
    int x0, y0, x1, y1;  // top-left origin, pixels
};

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
    Shot Take(const std::string& name) {
        std::filesystem::create_directories(shotDir);
        const std::string path = shotDir + "/" + name + ".png";
        desktop->RequestScreenshot(path);
        desktop->Frame(1.0 / 60.0);
        EXPECT_TRUE(desktop->screenshotOk()) << path;
        return Shot::Load(path);
    }
    GameObject* Object(const std::string& path) { return world.Find(path); }
    // The object's rectangle on screen, top-left origin.
    Box BoxOf(GameObject* go) {
        const auto corners = go->GetComponent<RectTransform>()->GetWorldCorners();
        const int h = desktop->height();
        return {int(corners[0].x), h - int(corners[2].y), int(corners[2].x), h - int(corners[0].y)};
    }
    void Click(GameObject* go) {
        const Box b = BoxOf(go);
        const int h = desktop->height();
        world.Get<EventSystem>().Click(Vector2((b.x0 + b.x1) * 0.5f, h - (b.y0 + b.y1) * 0.5f));
    }
    // The settings dialog as the settings button opens it; until that button does its work, the
    // panel protocol opens it directly.
    void OpenSettings() {
        if (GameObject* button = Object("SetButton")) Click(button);
        Seconds(0.2);
        if (!Object("set"))
            if (UIManager* ui = UIManager::Instance()) ui->OpenPanel(ui->set.Get(), ui->setOpenTween);
        Seconds(1);
    }
};

struct Shots {
    Shot story, play, settings;
    Box plot{}, set{};
};

Shots PlayThrough(const std::string& language, const std::string& tag) {
    Shots out;
    Game game(language);
    std::string error;
    if (!game.desktop->Open(error)) {
        ADD_FAILURE() << error;
        return out;
    }
    EXPECT_EQ(game.desktop->width(), 1280);
    EXPECT_EQ(game.desktop->height(), 720);
    for (const std::string& notice : game.desktop->notices()) ADD_FAILURE() << "notice shown: " << notice;
    game.Seconds(2);
    GameObject* plot = game.Object("plot");
    EXPECT_NE(plot, nullptr);
    if (!plot) return out;
    out.plot = game.BoxOf(plot);
    out.story = game.Take("story-" + tag);
    GameObject* start = game.Object("Canvas/plot/Plot");
    EXPECT_NE(start, nullptr);
    if (!start) return out;
    game.Click(start);
    game.Seconds(5);  // the fly-over takes two legs of 2 s
    EXPECT_EQ(game.Object("plot"), nullptr) << "the story panel closes";
    out.play = game.Take("play-" + tag);
    game.OpenSettings();
    GameObject* set = game.Object("set");
    EXPECT_NE(set, nullptr);
    if (set) out.set = game.BoxOf(set);
    out.settings = game.Take("settings-" + tag);
    return out;
}

}  // namespace

TEST(Desktop, ShowsTheStoryPlayAndSettingsInChineseAndEnglish) {
    const Shots chinese = PlayThrough("ChineseSimplified", "zh");
    const Shots english = PlayThrough("English", "en");
    for (const Shots* s : {&chinese, &english}) {
        ASSERT_FALSE(s->story.empty());
        ASSERT_FALSE(s->play.empty());
        ASSERT_FALSE(s->settings.empty());
        // Not blank: a lit level, the HUD and a dialog hold many colours.
        for (const Shot* shot : {&s->story, &s->play, &s->settings}) EXPECT_GT(shot->Colours(), 200u);
        // The camera has flown from the overview to the hero: the 3-D view around the story panel changed.
        const Box& p = s->plot;
        EXPECT_GE(Differing(s->story, s->play, 0, 0, s->story.width, s->story.height, p.x0, p.y0, p.x1, p.y1), 0.1);
        // The settings dialog shows, with the texts on it.
        const Box& b = s->set;
        EXPECT_GT(b.x1 - b.x0, 100);
        EXPECT_GT(s->settings.Colours(b.x0, b.y0, b.x1, b.y1), 40u);
    }
    const Box& b = english.set;
    EXPECT_GE(Differing(chinese.settings, english.settings, b.x0, b.y0, b.x1, b.y1), 0.01)
        << "the settings dialog reads differently in Chinese and English";
}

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

TEST(Desktop, PortraitWindowLaysThePhoneLayoutOut) {
    DesktopOptions portrait;
    portrait.width = 360;
    portrait.height = 640;
    Game game("English", portrait);
    std::string error;
    ASSERT_TRUE(game.desktop->Open(error)) << error;
    game.Seconds(1.5);
    const Shot shot = game.Take("portrait-en");
    ASSERT_FALSE(shot.empty());
    EXPECT_EQ(shot.width, 360);
    EXPECT_EQ(shot.height, 640);
    EXPECT_GT(shot.Colours(), 100u);
}

// The installed way of starting it, under a real X server as a player's display would be.
TEST(Desktop, StartsUnderXvfbAndWritesItsScreenshot) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::filesystem::create_directories(shotDir);
    const std::string png = shotDir + "/xvfb.png";
    std::filesystem::remove(png);
    const std::string command = "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' '" +
                                std::string(SMASH_GAME_BINARY) + "' --data-dir '" + shotDir +
                                "/xvfb-data' --screenshot '" + png + "' --after 1.5 > '" + shotDir + "/xvfb.log' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << shotDir << "/xvfb.log";
    const Shot shot = Shot::Load(png);
    ASSERT_FALSE(shot.empty());
    EXPECT_EQ(shot.width, 1280);
    EXPECT_GT(shot.Colours(), 200u);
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
