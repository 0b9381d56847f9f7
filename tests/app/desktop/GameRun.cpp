#include "tests/app/desktop/GameRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One run in a subshell that leaves its output and exit code in its folder.
std::string Shell(const GameCommand& c) {
    std::filesystem::create_directories(c.folder);
    // A run that never ends is stopped, so a test fails rather than waits for ever.
    return "(cd '" + c.folder + "' && timeout 120 env " + c.environment + " " + c.wrapper + " '" + SMASH_GAME_BINARY +
           "' " + c.arguments + " > out.txt 2> err.txt; echo $? > status.txt)";
}

GameRun Collect(const std::string& folder) {
    GameRun run;
    std::istringstream(Read(folder + "/status.txt")) >> run.status;
    if (run.status > 128) run.status = -1;  // stopped by a signal
    run.out = Read(folder + "/out.txt");
    run.err = Read(folder + "/err.txt");
    return run;
}

}  // namespace

GameRun RunGame(const GameCommand& command) { return RunGames({command}).front(); }

std::vector<GameRun> RunGames(const std::vector<GameCommand>& commands) {
    std::string shell;
    for (const GameCommand& c : commands) shell += Shell(c) + " & ";
    shell += "wait";
    const int finished = std::system(shell.c_str());  // each run's own status is in its folder
    (void)finished;
    std::vector<GameRun> runs;
    for (const GameCommand& c : commands) runs.push_back(Collect(c.folder));
    return runs;
}

std::string XvfbWrapper(const std::string& screen) {
    static int next = 0;
    const int number = 200 + int(getpid() % 4000) * 8 + (next++ % 8);
    return "xvfb-run -a -n " + std::to_string(number) + " -s '-screen 0 " + screen + "'";
}
