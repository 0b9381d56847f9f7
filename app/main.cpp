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
    int exitCode = 0;
    const std::optional<Options> options = ParseOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    SetContentRoot(options->contentDir);

    World world({.dataDir = options->dataDir, .seed = options->seed, .echoLog = true});
    world.log.Info("seed " + std::to_string(options->seed) + ", data in " + options->dataDir + ", content in " +
                   ContentRoot());
    // The device first, then the options that pretend otherwise.
    Application& application = world.Get<Application>();
    application.ReadFromSystem();
    if (!options->systemLanguage.empty()) application.systemLanguage = options->systemLanguage;
    Culture& culture = world.Get<Culture>();
    culture.ReadFromSystem();
    if (!options->culture.empty()) culture.Set(options->culture);
    LocalClock& clock = world.Get<LocalClock>();
    clock.ReadFromSystem();
    if (const auto start = LocalDateTime::FromIso(options->clock)) clock.SetLocal(*start);
    world.log.Info("culture " + culture.name() + ", local time " + clock.Now().Iso() + " (" + clock.zone() + ")");
    // Clips, pictures, scene texts and the animation controllers' folder, before any scene is built.
    PrepareContent(world);
    RegisterScenes(world);
    world.LoadScene(Scenes::Load);
    if (!options->headless) return RunDesktop(world, *options);
    for (int frame = 0; frame < options->frames && !application.quitRequested; ++frame) world.Step(1.0 / 60.0);
    std::printf("ran %d frames (%.1f s of game time), %zu objects\n", options->frames, world.time.time(),
                world.ObjectCount());
    return 0;
}
