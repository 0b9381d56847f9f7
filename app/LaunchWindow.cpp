#include "app/Launch.h"

#include "app/DesktopModule.h"
#include "app/driver/FramePlayer.h"
#include "app/driver/Inspect.h"
#include "app/driver/ScriptRecorder.h"
#include "platform/ads/AdsSdk.h"
#include "platform/device/Application.h"
#include "platform/locale/Culture.h"
#include "platform/locale/LocalClock.h"
#include "platform/scene/All.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int RunDesktopGame(World& world, const Options& options, bool freshData) {
    // The session starts on a whole second, so that the header's clock is the very one it had.
    LocalClock& clock = world.Get<LocalClock>();
    LocalDateTime start = clock.Now();
    start.millisecond = 0;
    clock.SetLocal(start);
    const std::string path = options.record.empty() ? options.dataDir + "/last.script" : options.record;
    std::error_code ignored;  // a folder that cannot be made shows as the file that cannot be written
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // The last session's record is kept aside until this one has played a frame: a window that
    // cannot open replaces nothing.
    const std::string previous = path + ".previous";
    std::filesystem::remove(previous, ignored);
    std::filesystem::rename(path, previous, ignored);
    std::ofstream file(path, std::ios::trunc);
    if (!file) {
        world.log.Warning("cannot write the session's input to " + path + "; this session is not recorded");
        std::filesystem::rename(previous, path, ignored);
        return RunDesktopModule(world, options);
    }
    ScriptRecorder recorder(
        world, file,
        {"Smashfield: the input of a session in the window, started " + start.Iso() + " local time (" + clock.zone() +
             ").",
         std::string("Played on the data folder ") + options.dataDir +
             (freshData ? ", new at the start: replay on a fresh folder."
                        : " as it stood at the start: replay on a copy of it taken before the session."),
         "The last dump must show what the comment after it says, \"log\" aside."},
        "TZ=" + clock.zone(), ReplayOptions(world, options));
    const int status = RunDesktopModule(world, options, &recorder);
    if (world.time.frameCount() == 0) {
        file.close();
        std::filesystem::remove(path, ignored);
        std::filesystem::rename(previous, path, ignored);
        return status;
    }
    recorder.End(Inspector(world).Dump().dump());
    std::filesystem::remove(previous, ignored);
    world.log.Info("the session's input is in " + path);
    return status;
}

int RunScript(const Options& options, const StoreSettings& stores) {
    const bool fromInput = options.script == "-";
    const std::string name = fromInput ? "<stdin>" : options.script;
    std::ifstream file;
    if (!fromInput) {
        file.open(options.script);
        if (!file) {
            std::cerr << "smashfield: cannot read the script " << options.script << "\n";
            return 2;
        }
    }
    const std::optional<Script> script = ReadScript(options, fromInput ? std::cin : file, name, std::cerr);
    if (!script) return 2;
    // Not headless, the script plays in the desktop's window, at its pace; without a display it
    // stops here, before any world is made.
    std::unique_ptr<FramePlayer> window;
    if (!options.headless && !(window = MakeDesktopStage(options))) return 1;
    return PlayScript(options, *script, name, std::cout, std::cerr, window.get(), stores);
}

int RunAutoplay(const Options& options, const StoreSettings& stores) {
    // As a script: in the window at its pace; without a display it stops before any world is made.
    std::unique_ptr<FramePlayer> window;
    if (!options.headless && !(window = MakeDesktopStage(options))) return 1;
    return PlayAutoplay(options, window.get(), stores);
}
