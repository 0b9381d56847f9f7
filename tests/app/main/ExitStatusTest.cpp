// Both front ends end with one table of exit statuses: 0 done, 1 the game could not run (its
// level, its data files, a display), 2 a bad command line or script.

#include "tests/app/main/GameProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// As a user's shell without a display has it; leaks go unchecked in a window's run, as the GL
// driver and SDL keep memory to the end of the process.
const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0";

TEST(ExitStatus, EveryWayOfEndingGivesItsStatusAndSaysWhy) {
    const TempDir dir;
    std::ofstream(dir.File("broken.json")) << R"({"version": 1, "objects": [)";
    std::ofstream(dir.File("bad.script")) << "frames 2\njump 3\n";
    std::ofstream(dir.File("good.script")) << "frames 2\nquit\n";
    std::filesystem::create_directories(dir.path / "empty");
    const struct {
        std::string arguments, environment;
        int status;
        std::string says;  // on standard error; none for a run that is done
    } cases[] = {
        {"--bogus", "", 2, "--bogus"},
        {"--level", "", 2, "--level"},
        {"--level /no/such/level.json", "", 2, "/no/such/level.json"},
        {"--headless --frames lots", "", 2, "--frames"},
        {"--headless --system-language Klingon", "", 2, "Klingon"},
        {"--window 10x10", "", 2, "--window"},
        {"--headless --script /no/such.script", "", 2, "/no/such.script"},
        {"--headless --script bad.script", "", 2, "bad.script:2: unknown command"},
        {"--headless --frames 3", "SMASHFIELD_COMMIT_TRACE=/no/such/folder/trace", 2, "/no/such/folder/trace"},
        {"--headless --frames 3", "SMASHFIELD_COMMIT_WAIT=yes", 2, "SMASHFIELD_COMMIT_WAIT"},
        {"--headless --frames 1 --level broken.json", "", 1, "broken.json"},
        {"--headless --frames 1 --content-dir empty", "", 1, "empty/levels/tutorial.json"},
        {"", noDisplay, 1, "--headless"},
        {"--headless --frames 3", "", 0, ""},
        {"--headless --script good.script", "", 0, ""},
        {"--help", "", 0, ""},
        {"--version", "", 0, ""},
    };
    for (const auto& c : cases) {
        const GameRun run = RunGame(SMASH_GAME_BINARY, c.arguments + " --data-dir data", c.environment, dir.Str());
        EXPECT_EQ(run.status, c.status) << c.arguments << " " << c.environment << "\n" << run.err;
        // A script's run keeps its log on standard error, as standard output is the script's.
        if (c.says.empty()) {
            EXPECT_EQ(run.err.find("error"), std::string::npos) << c.arguments << "\n" << run.err;
        } else {
            EXPECT_NE(run.err.find(c.says), std::string::npos) << c.arguments << "\n" << run.err;
        }
    }
}

// The environments of a user's shell on a machine without a display, and of one whose display has
// gone: SDL would fall back to drawing nowhere and the game would play unseen for ever.
TEST(ExitStatus, WithoutADisplayTheWindowedGameSaysSoInOneLineAndStops) {
    const TempDir dir;
    // A session's own runtime folder, holding no Wayland socket.
    std::filesystem::create_directories(dir.path / "runtime");
    std::filesystem::permissions(dir.path / "runtime", std::filesystem::perms::owner_all);
    const std::string gone = "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4097 XDG_RUNTIME_DIR=" +
                             Quoted(dir.File("runtime")) + " ASAN_OPTIONS=detect_leaks=0";
    for (const std::string& environment : {noDisplay, gone}) {
        const GameRun run = RunGame(SMASH_GAME_BINARY, "--data-dir data", environment, dir.Str());
        EXPECT_EQ(run.status, 1) << environment << "\n" << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << environment << "\n" << run.err;
        EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    }
}

}  // namespace
