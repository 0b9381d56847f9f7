// The game playing itself in the desktop's window, on SDL's offscreen driver: at the window's pace
// it plays the very game the headless program plays, and without a display it says how to play
// it headless.

#include "tests/app/desktop/GameRun.h"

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

std::string Folder(const std::string& name) {
    const std::string folder = shotDir + "/autoplay-" + name;
    fs::remove_all(folder);
    return folder;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A quarter of a game minute is a quarter of a minute in the window: the boot, the fly-over and
// the first node broken, the same on the same seed, clock and screen, down to what was saved.
TEST(DesktopAutoplay, TheWindowPlaysTheSameGameAsHeadless) {
    const std::string game = "--data-dir data --seed 9 --window 720x1280 --clock 2026-12-22T20:00:00 --culture en-US "
                             "--system-language English";
    const std::string options = "--autoplay fair --give-up-after 0.25 " + game;
    const std::vector<GameCommand> commands = {{.folder = Folder("window"), .arguments = options},
                                               {.folder = Folder("headless"), .arguments = "--headless " + options}};
    const std::vector<GameRun> runs = RunGames(commands);
    const GameRun& window = runs[0];
    const GameRun& headless = runs[1];
    EXPECT_NE(window.err.find("window 720x1280"), std::string::npos) << "it played in the window\n" << window.err;
    EXPECT_EQ(headless.err.find("window 720x1280"), std::string::npos) << headless.err;
    EXPECT_EQ(window.status, 1) << "not won within the bound\n" << window.err;
    EXPECT_EQ(headless.status, 1) << headless.err;
    EXPECT_EQ(window.out, headless.out);
    const std::vector<std::string> lines = LinesOf(window.out);
    ASSERT_EQ(lines.size(), 1u) << window.out;
    EXPECT_EQ(lines[0].rfind("autoplay: gave up after 0.", 0), 0u) << lines[0];
    const size_t going = lines[0].find(" game minutes, going for node ");
    ASSERT_NE(going, std::string::npos) << lines[0];
    const size_t broken = lines[0].find(": ", going);
    ASSERT_NE(broken, std::string::npos) << lines[0];
    EXPECT_GE(std::atoi(lines[0].c_str() + broken + 2), 1) << "a node was broken on the way: " << lines[0];

    // And both left the same in the stores, as a relaunch on each data folder finds them.
    std::vector<nlohmann::json> stored;
    for (const GameCommand& played : commands) {
        std::ofstream(played.folder + "/dump.script") << "dump\n";
        const GameRun relaunch =
            RunGame({.folder = played.folder, .arguments = "--headless --script dump.script " + game});
        ASSERT_EQ(relaunch.status, 0) << relaunch.err;
        stored.push_back(nlohmann::json::parse(relaunch.out));
    }
    EXPECT_EQ(stored[0]["save"], stored[1]["save"]);
    EXPECT_EQ(stored[0]["prefs"], stored[1]["prefs"]);
    EXPECT_GT(stored[0]["save"]["money"].get<int>(), 0) << stored[0]["save"];
}

// Asked before any world is made: one line, nothing played, nothing written.
TEST(DesktopAutoplay, WithoutADisplayItPointsToHeadless) {
    const std::string folder = Folder("no-display");
    const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy";
    const GameRun run =
        RunGame({.folder = folder, .arguments = "--autoplay --data-dir data", .environment = noDisplay});
    EXPECT_EQ(run.status, 1) << run.err;
    const std::vector<std::string> lines = LinesOf(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_EQ(lines[0].rfind("smashfield: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("--headless"), std::string::npos) << lines[0];
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(folder + "/data")) << "no store was opened";
}

}  // namespace
