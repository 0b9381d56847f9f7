#include "app/Desktop.h"
#include "app/Options.h"
#include "content/ContentRoot.h"
#include "content/Scenes.h"
#include "platform/device/Application.h"
#include "platform/locale/Culture.h"
#include "platform/locale/LocalClock.h"
#include "platform/scene/All.h"

#include <cstdio>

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

    World world({.dataDir = options.dataDir, .seed = options.seed, .echoLog = true});
    world.log.Info("seed " + std::to_string(options.seed) + ", data in " + options.dataDir + ", content in " +
                   ContentRoot());
    // The device first, then the options that pretend otherwise.
    Application& application = world.Get<Application>();
    application.ReadFromSystem();
    if (!options.systemLanguage.empty()) application.systemLanguage = options.systemLanguage;
    Culture& culture = world.Get<Culture>();
    culture.ReadFromSystem();
    if (!options.culture.empty()) culture.Set(options.culture);
    LocalClock& clock = world.Get<LocalClock>();
    clock.ReadFromSystem();
    if (const auto start = LocalDateTime::FromIso(options.clock)) clock.SetLocal(*start);
    world.log.Info("culture " + culture.name() + ", local time " + clock.Now().Iso() + " (" + clock.zone() + ")");
    // Clips, pictures, scene texts and the animation controllers' folder, before any scene is built.
    PrepareContent(world);
    RegisterScenes(world);
    // The whole level is read and checked before the first frame; one that cannot be built stops
    // the game here, its reason already logged.
    if (!PrepareLevel(world)) return 1;
    world.LoadScene(Scenes::Load);
    if (!options.headless) return RunDesktop(world, options);
    int frame = 0;
    for (; frame < options.frames && !application.quitRequested; ++frame) world.Step(1.0 / 60.0);
    std::printf("ran %d frames (%.1f s of game time), %zu objects\n", frame, world.time.time(), world.ObjectCount());
    return application.exitStatus;
}
