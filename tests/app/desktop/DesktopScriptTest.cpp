// The desktop game playing automation scripts in its window, on SDL's offscreen driver (a real
// OpenGL context without a display) and under Xvfb: the scripts' screenshots of the story panel,
// of play and of the settings panel in Chinese and in English are checked for what they must show.
// A faulty script fails in the window as it does headless, and the window plays the same game as
// the headless program. The pictures stay in the build folder.

#include "tests/app/desktop/GameRun.h"
#include "tests/app/desktop/Shots.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string shotDir = SMASH_SHOT_DIR;
const std::string scripts = SMASH_DESKTOP_SCRIPTS;

struct Box {
    int x0, y0, x1, y1;  // top-left origin, pixels
};

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<nlohmann::json> JsonLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    for (const std::string& line : LinesOf(out)) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The rectangle `find` gives (screen pixels, origin bottom-left) in a picture `height` high.
Box BoxOf(const nlohmann::json& found, int height) {
    const nlohmann::json& r = found.at("screenRect");
    return {int(r[0].get<double>()), height - int(r[3].get<double>()), int(r[2].get<double>()),
            height - int(r[1].get<double>())};
}

// A fresh folder for one run of the program.
std::string Folder(const std::string& name) {
    const std::string folder = shotDir + "/script-" + name;
    fs::remove_all(folder);
    return folder;
}

struct Shots {
    Shot story, play, settings;
    Box plot{}, set{};
};

GameCommand PlayThrough(const std::string& language, const std::string& tag) {
    return {.folder = Folder("shots-" + tag),
            .arguments = "--data-dir data --seed 5 --system-language " + language + " --script '" + scripts +
                         "/story-play-settings.script'"};
}

Shots ShotsOf(const GameRun& run, const std::string& folder) {
    Shots out;
    EXPECT_EQ(run.status, 0) << run.err;
    // What the window shows as a notice (a missing font, a store it cannot write) is logged.
    for (const std::string& line : LinesOf(run.err))
        if (line.find("shown: ") != std::string::npos) ADD_FAILURE() << "notice " << line;
    const std::vector<nlohmann::json> lines = JsonLines(run.out);
    EXPECT_EQ(lines.size(), 3u) << run.out;
    if (lines.size() != 3) return out;
    out.story = Shot::Load(folder + "/story.png");
    out.play = Shot::Load(folder + "/play.png");
    out.settings = Shot::Load(folder + "/settings.png");
    for (const Shot* shot : {&out.story, &out.play, &out.settings}) {
        EXPECT_EQ(shot->width, 1280);
        EXPECT_EQ(shot->height, 720);
    }
    out.plot = BoxOf(lines[0], 720);
    EXPECT_EQ(lines[1]["panels"]["plot"], false) << "the story panel closes";
    EXPECT_EQ(lines[2]["active"], true) << "the settings button opens its panel";
    out.set = BoxOf(lines[2], 720);
    return out;
}

}  // namespace

TEST(DesktopScript, ShowsTheStoryPlayAndSettingsInChineseAndEnglish) {
    const std::vector<GameCommand> commands = {PlayThrough("ChineseSimplified", "zh"), PlayThrough("English", "en")};
    const std::vector<GameRun> runs = RunGames(commands);
    const Shots chinese = ShotsOf(runs[0], commands[0].folder);
    const Shots english = ShotsOf(runs[1], commands[1].folder);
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

TEST(DesktopScript, PortraitWindowLaysThePhoneLayoutOut) {
    const std::string folder = Folder("portrait");
    const GameRun run =
        RunGame({.folder = folder,
                 .arguments = "--data-dir data --window 360x640 --script '" + scripts + "/after-boot.script'"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Shot shot = Shot::Load(folder + "/shot.png");
    ASSERT_FALSE(shot.empty());
    EXPECT_EQ(shot.width, 360);
    EXPECT_EQ(shot.height, 640);
    EXPECT_GT(shot.Colours(), 100u);
}

// The installed way of starting it, under a real X server as a player's display would be.
TEST(DesktopScript, PlaysUnderXvfbAndWritesItsScreenshot) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (the xvfb package); the window was not tried on an X server";
    const std::string folder = Folder("xvfb");
    const GameRun run = RunGame({.folder = folder,
                                 .arguments = "--data-dir data --script '" + scripts + "/after-boot.script'",
                                 .environment = "-u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy",
                                 .wrapper = XvfbWrapper()});
    ASSERT_EQ(run.status, 0) << run.err;
    const Shot shot = Shot::Load(folder + "/shot.png");
    ASSERT_FALSE(shot.empty());
    EXPECT_EQ(shot.width, 1280);
    EXPECT_GT(shot.Colours(), 200u);
}

// Checked before the window opens, and reported as headless: the file and line, and the status.
TEST(DesktopScript, AFaultyScriptFailsInTheWindowAsHeadless) {
    const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy";
    const struct {
        const char* name;
        const char* script;       // none: the file is missing
        const char* options;
        bool offscreen;           // else no display at all
        int status;
        const char* lastLine;     // SCRIPT stands for the script's path
        bool onlyLine;
    } cases[] = {
        {"missing", nullptr, "", true, 2, "smashfield: cannot read the script SCRIPT", true},
        {"broken", "wait 1\njump\n", "", true, 2, "SCRIPT:2: unknown command \"jump\"", true},
        {"headless-shot", "wait 1\nscreenshot a.png\n", "--headless", true, 2,
         "SCRIPT:2: screenshot needs the game in its window: headless there is no window to take a picture of "
         "(run without --headless)",
         true},
        {"failed-click", "wait 0.5\nclick NoSuchButton\ndump\n", "", true, 2,
         "SCRIPT:2: no active object is named \"NoSuchButton\"", false},
        {"no-display", "wait 1\n", "", false, 1, nullptr, true},
    };
    for (const auto& c : cases) {
        const std::string folder = Folder("fault-" + std::string(c.name));
        fs::create_directories(folder);
        const std::string script = folder + "/bad.script";
        if (c.script) std::ofstream(script) << c.script;
        GameCommand command{.folder = folder,
                            .arguments = std::string(c.options) + " --data-dir data --script bad.script"};
        if (!c.offscreen) command.environment = noDisplay;
        const GameRun run = RunGame(command);
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.err;
        const std::vector<std::string> lines = LinesOf(run.err);
        ASSERT_FALSE(lines.empty()) << c.name;
        if (c.lastLine) {
            std::string wanted = c.lastLine;
            wanted.replace(wanted.find("SCRIPT"), 6, script);
            EXPECT_EQ(lines.back(), wanted) << c.name;
        } else {
            EXPECT_NE(lines.back().find("--headless"), std::string::npos) << c.name << "\n" << run.err;
        }
        if (c.onlyLine) {
            EXPECT_EQ(lines.size(), 1u) << c.name << "\n" << run.err;
        }
        EXPECT_EQ(run.out, "") << c.name << ": nothing after the faulty line runs";
        EXPECT_FALSE(fs::exists(folder + "/a.png")) << c.name;
    }
}

// Fixed steps of 1/60 s shown at the screen's pace: the window's run is the headless one.
TEST(DesktopScript, TheWindowPlaysTheSameGameAsHeadless) {
    const std::string options = "--data-dir data --seed 9 --window 720x1280 --clock 2026-12-22T20:00:00 "
                                "--culture en-US --system-language English --script '" +
                                scripts + "/walk.script'";
    const std::vector<GameRun> runs = RunGames(
        {{.folder = Folder("same-window"), .arguments = options},
         {.folder = Folder("same-headless"), .arguments = "--headless " + options}});
    const GameRun& window = runs[0];
    const GameRun& headless = runs[1];
    ASSERT_EQ(window.status, 0) << window.err;
    ASSERT_EQ(headless.status, 0) << headless.err;
    std::vector<nlohmann::json> a = JsonLines(window.out), b = JsonLines(headless.out);
    ASSERT_EQ(a.size(), 3u) << window.out;
    ASSERT_EQ(b.size(), 3u) << headless.out;
    // The log differs by the window's own lines (its size, its font).
    for (nlohmann::json* dump : {&a[0], &b[0], &a[2], &b[2]}) dump->erase("log");
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "line " << i;
    EXPECT_GT(a[0]["frame"].get<int>(), 400) << "the walk was played";
    EXPECT_LT(a[2]["frame"].get<int>(), a[0]["frame"].get<int>()) << "a fresh world after the restart";
}
