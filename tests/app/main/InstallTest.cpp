// The game as `cmake --install` puts it under a prefix, started from another folder: it finds its
// data files, the desktop front end and everything they read there, and says nothing on standard
// error while all goes well.

#include "tests/app/main/GameProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(Install, TheInstalledGamePlaysBothWaysFromAnotherFolderWithAnEmptyErrorStream) {
    const TempDir dir;
    const fs::path prefix = dir.path / "prefix";
    const std::string install = Quoted(SMASH_CMAKE) + " --install " + Quoted(SMASH_BUILD_DIR) + " --prefix " +
                                Quoted(prefix.string()) + " > " + Quoted(dir.File("install.log")) + " 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << "see " << dir.File("install.log");

    // Every data file of the source tree is there.
    const fs::path content = fs::path(SMASH_SOURCE_DIR) / "content";
    const fs::path data = prefix / SMASH_INSTALL_DATADIR / "smashfield";
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(content)) {
        if (file.path().extension() != ".json") continue;
        EXPECT_TRUE(fs::is_regular_file(data / fs::relative(file.path(), content))) << file.path() << " not installed";
    }

    fs::create_directories(dir.path / "elsewhere");
    const std::string game = (prefix / SMASH_INSTALL_BINDIR / "smashfield").string();
    const GameRun headless = RunGame(game, "--headless --frames 300 --data-dir " + Quoted(dir.File("saves")), "",
                                     dir.File("elsewhere"));
    EXPECT_EQ(headless.status, 0);
    EXPECT_EQ(headless.err, "");
    EXPECT_NE(headless.out.find("content in " + data.string()), std::string::npos) << headless.out;
    EXPECT_NE(headless.out.find("ran 300 frames"), std::string::npos) << headless.out;

    // Leaks go unchecked in a window's run: the GL driver and SDL keep memory to the end of the process.
    const GameRun window =
        RunGame(game, "--data-dir " + Quoted(dir.File("saves")) + " --screenshot shot.png --after 1",
                "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0", dir.File("elsewhere"));
    EXPECT_EQ(window.status, 0);
    EXPECT_EQ(window.err, "");
    EXPECT_TRUE(fs::is_regular_file(dir.path / "elsewhere" / "shot.png")) << window.out;
}

}  // namespace
