// A session played in the window under a real X server, with the keys and the mouse as xdotool
// types and moves them, is written down as a script; that script replayed headless, with the
// command line its header gives, ends on the very state the session ended on.

#include "tests/app/desktop/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string shotDir = SMASH_SHOT_DIR;
const std::string scripts = SMASH_DESKTOP_SCRIPTS;

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text after prefix on the line that starts with it; empty when none does.
std::string LineAfter(const std::string& text, const std::string& prefix) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return {};
}

int Count(const std::string& text, const std::string& start) {
    std::istringstream in(text);
    int count = 0;
    for (std::string line; std::getline(in, line);) count += line.rfind(start, 0) == 0;
    return count;
}

void Replace(std::string& text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    ASSERT_NE(at, std::string::npos) << what << " in " << text;
    text.replace(at, what.size(), with);
}

}  // namespace

TEST(Replay, ASessionInTheWindowReplaysHeadlessToTheSameState) {
    for (const char* tool : {"xvfb-run", "xdotool"})
        if (std::system(("command -v " + std::string(tool) + " > /dev/null 2>&1").c_str()) != 0)
            GTEST_SKIP() << tool << " is not installed (scripts/setup installs it); no session was recorded";
    const std::string folder = shotDir + "/replay";
    std::filesystem::remove_all(folder);
    const GameRun session = RunGame({.folder = folder + "/session",
                                     .arguments = "--data-dir data --seed 7 --record session.script",
                                     .environment = "-u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy SESSION_SCRIPT=session.script",
                                     .wrapper = XvfbWrapper() + " '" + scripts + "/drive-session.sh'"});
    ASSERT_EQ(session.status, 0) << session.err;
    const std::string recorded = Read(folder + "/session/session.script");
    EXPECT_FALSE(std::filesystem::exists(folder + "/session/data/last.script")) << "--record writes there instead";
    // Enter on the story dialog's button, the Right key's walk, the mouse's drag: all pointer events.
    EXPECT_GE(Count(recorded, "pointer down "), 3) << recorded;
    EXPECT_GE(Count(recorded, "pointer move "), 30) << recorded;
    EXPECT_GE(Count(recorded, "pointer up "), 3) << recorded;

    std::string replay = LineAfter(recorded, "# Replay: ");
    Replace(replay, "COPY", "data");
    Replace(replay, "FILE", "'" + folder + "/session/session.script'");
    const size_t program = replay.find("smashfield ");
    ASSERT_NE(program, std::string::npos) << replay;
    const GameRun played = RunGame({.folder = folder + "/replay",
                                    .arguments = replay.substr(program + std::string("smashfield ").size()),
                                    .environment = replay.substr(0, program)});
    ASSERT_EQ(played.status, 0) << played.err;
    nlohmann::json ended = nlohmann::json::parse(LineAfter(recorded, "# the session ended on: "));
    nlohmann::json replayed = nlohmann::json::parse(played.out);
    // The log differs by the window's own lines (its size, its font).
    ended.erase("log");
    replayed.erase("log");
    EXPECT_EQ(replayed, ended);
    EXPECT_EQ(ended["panels"]["plot"], false) << "Enter pressed the story dialog's button";
    EXPECT_NE(ended["hero"]["heading"], 0.0) << "the hero walked";
}

// A record that cannot be written is said once; the game plays on, unrecorded.
TEST(Replay, ARecordThatCannotBeWrittenIsSaidOnceAndTheGamePlaysOn) {
    const std::string folder = shotDir + "/replay-unwritable";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/blocker") << "a file where a folder should be";
    const GameRun run = RunGame({.folder = folder,
                                 .arguments = "--data-dir data --record blocker/session.script --screenshot shot.png "
                                              "--after 0.2"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "warning: cannot write the session's input to " + folder + "/blocker/session.script; this session is "
                       "not recorded\n");
    EXPECT_TRUE(std::filesystem::exists(folder + "/shot.png"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/data/last.script"));
}

// A window that cannot open plays no session, and the last one's record stays for its report.
TEST(Replay, WithoutADisplayTheLastSessionsRecordStays) {
    const std::string folder = shotDir + "/replay-nodisplay";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "/data");
    const std::string last = "# the last session\nframes 10\ndump\n";
    std::ofstream(folder + "/data/last.script") << last;
    const GameRun run = RunGame({.folder = folder,
                                 .arguments = "--data-dir data",
                                 .environment = "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(Read(folder + "/data/last.script"), last);
    EXPECT_FALSE(std::filesystem::exists(folder + "/data/last.script.previous"));
}
