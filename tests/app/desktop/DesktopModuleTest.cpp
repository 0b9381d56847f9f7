// The game program opens its desktop front end as a module, only for a window: headless it loads
// no window, GPU, font or sound library, and runs where the module is missing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

const std::string shotDir = SMASH_SHOT_DIR;

struct GameRun {
    int status = -1;    // the program's exit code
    std::string output; // standard output and error
};

GameRun RunGame(const std::string& binary, const std::string& arguments, const std::string& environment = "") {
    fs::create_directories(shotDir);
    // One log per test: ctest runs these side by side.
    const std::string log = shotDir + "/module-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
    const std::string command = "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + environment + " '" + binary +
                                "' " + arguments + " > '" + log + "' 2>&1";
    GameRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

}  // namespace

TEST(DesktopModule, TheHeadlessGameLoadsNoWindowGpuFontOrSoundLibrary) {
    // The dynamic loader lists what the program would load, and runs nothing.
    const GameRun listed = RunGame(SMASH_GAME_BINARY, "", "LD_TRACE_LOADED_OBJECTS=1");
    ASSERT_EQ(listed.status, 0) << listed.output;
    ASSERT_NE(listed.output.find("libc.so"), std::string::npos) << listed.output;
    for (const char* library : {"libSDL2", "libGL", "libEGL", "libfontconfig", "libfreetype", "libasound", "libX11"})
        EXPECT_EQ(listed.output.find(library), std::string::npos) << library << " in\n" << listed.output;
}

// Every symbol the module takes from the program must be there: the module opens, and the window
// shows the loading scene the program's world built.
TEST(DesktopModule, TheGameOpensItsWindowThroughTheModule) {
    const std::string png = shotDir + "/module.png";
    fs::remove(png);
    const GameRun run =
        RunGame(SMASH_GAME_BINARY, "--data-dir '" + shotDir + "/module-data' --screenshot '" + png + "' --after 0");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("screenshot " + png), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_regular_file(png));
}

TEST(DesktopModule, WithoutTheModuleTheGamePlaysHeadlessAndSaysSoForAWindow) {
    const fs::path folder = shotDir + "/no-module";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path copy = folder / "smashfield";
    fs::copy_file(SMASH_GAME_BINARY, copy);
    const std::string data = " --data-dir '" + (folder / "data").string() + "'";

    const GameRun headless = RunGame(copy.string(), "--headless --frames 3" + data);
    EXPECT_EQ(headless.status, 0) << headless.output;
    EXPECT_NE(headless.output.find("ran 3 frames"), std::string::npos) << headless.output;

    const GameRun windowed = RunGame(copy.string(), "--screenshot '" + (folder / "shot.png").string() + "'" + data);
    EXPECT_EQ(windowed.status, 1) << windowed.output;
    EXPECT_NE(windowed.output.find("cannot load the desktop front end"), std::string::npos) << windowed.output;
    EXPECT_NE(windowed.output.find("--headless"), std::string::npos) << windowed.output;
    EXPECT_FALSE(fs::exists(folder / "shot.png"));
    fs::remove_all(folder);
}
