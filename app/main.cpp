#include "app/Options.h"
#include "content/Scenes.h"
#include "platform/device/Application.h"
#include "platform/scene/All.h"

#include <cstdio>

int main(int argc, char** argv) {
    int exitCode = 0;
    const std::optional<Options> options = ParseOptions(argc, argv, exitCode);
    if (!options) return exitCode;

    World world({.dataDir = options->dataDir, .seed = options->seed, .echoLog = true});
    world.log.Info("seed " + std::to_string(options->seed) + ", data in " + options->dataDir);
    if (!options->systemLanguage.empty()) world.Get<Application>().systemLanguage = options->systemLanguage;
    RegisterScenes(world);
    world.LoadScene(Scenes::Game);
    for (int frame = 0; frame < options->frames; ++frame) world.Step(1.0 / 60.0);
    std::printf("ran %d frames (%.1f s of game time), %zu objects\n", options->frames, world.time.time(),
                world.ObjectCount());
    return 0;
}
