/*
 * Turns the command line and environment into one run of the game and its exit status. The content
 * folder and store settings are settled before any run starts. Autoplay and script runs return
 * from here with their own status; otherwise a World is built, prepared and sent to its Load
 * scene, then handed to the desktop loop or stepped headless.
 */
#include "app/DesktopModule.h"
#include "app/Launch.h"
#include "app/Options.h"
#include "content/ContentRoot.h"
#include "content/Scenes.h"
#include "platform/device/Application.h"
#include "platform/scene/All.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    const ParsedOptions parsed = ParseOptions(argc, argv);
    std::fputs(parsed.out.c_str(), stdout);
    if (!parsed.error.empty()) std::fprintf(stderr, "smashfield: %s\n", parsed.error.c_str());
    if (!parsed.options) return parsed.exitCode;
    const Options& options = *parsed.options;
    const std::string content = options.contentDir.empty() ? LocateContent() : options.contentDir;
    if (content.empty()) {
        std::fprintf(stderr, "smashfield: cannot find the game's data files; give --content-dir\n");
        return 1;
    }
    SetContentRoot(content);
    StoreSettings stores;
    if (const std::string problem = StoreSettingsFromEnvironment(stores); !problem.empty()) {
        std::fprintf(stderr, "smashfield: %s\n", problem.c_str());
        return 2;
    }

    if (!options.autoplay.empty()) return RunAutoplay(options, stores);
    if (!options.script.empty()) return RunScript(options, stores);

    std::error_code unreadable;
    // Asked before the World gets the folder, so that nothing written there later can make a new
    // save look old. The error_code overloads report a failed lookup without throwing, and a
    // missing folder is not asked whether it is empty.
    const bool freshData = !std::filesystem::exists(options.dataDir, unreadable) ||
                           std::filesystem::is_empty(options.dataDir, unreadable);
    // Standard output belongs to a script's dumps; otherwise standard error holds only problems.
    World world({.dataDir = options.dataDir, .seed = options.seed, .echoLog = true,
                 .infoOnStdout = options.script.empty(), .stores = stores});
    // One that cannot be built stops the game here, its reason already logged.
    if (!PrepareRun(world, options)) return 1;
    Application& application = world.Get<Application>();
    RegisterScenes(world);
    world.LoadScene(Scenes::Load);
    if (!options.headless) return RunDesktopGame(world, options, freshData);
    int frame = 0;
    // The quit flag is read before each step, so the frame that raises it is finished and counted.
    // With frames at 600 and no quit, 600 steps of 1/60 s make 10 s.
    for (; frame < options.frames && !application.quitRequested; ++frame) world.Step(1.0 / 60.0);
    std::printf("ran %d frames (%.1f s of game time), %zu objects\n", frame, world.time.time(), world.ObjectCount());
    return application.exitStatus;
}
