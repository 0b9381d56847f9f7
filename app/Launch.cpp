#include "app/Launch.h"

#include "app/driver/Autoplay.h"
#include "app/DesktopModule.h"
#include "app/driver/ScriptRecorder.h"
#include "app/driver/ScriptRunner.h"
#include "content/ContentRoot.h"
#include "content/Scenes.h"
#include "platform/ads/AdsSdk.h"
#include "platform/device/Application.h"
#include "platform/locale/Culture.h"
#include "platform/locale/LocalClock.h"
#include "platform/scene/All.h"
#include "platform/ui/Screen.h"

#include <filesystem>
#include <fstream>
#include <iostream>

bool PrepareRun(World& world, const Options& options) {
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
    // After the device: offline makes the network read unreachable.
    AdsSdk& ads = world.Get<AdsSdk>();
    ads.SetMode(AdsModeFor(options));
    // Nobody is there to close a shown ad; a script plays the same game in the window as headless.
    ads.completeByItself = options.headless || !options.script.empty();
    if (options.headless) world.Get<Screen>().SetSize(options.desktop.width, options.desktop.height);
    // Clips, pictures, scene texts and the animation controllers' folder, before any scene is built.
    PrepareContent(world);
    if (!options.level.empty()) SetLevelFile(world, options.level);
    // The whole level is read and checked before the first frame.
    return PrepareLevel(world);
}

namespace {

// What a replay's command line needs to play the session's game: the seed, the clock, the zone,
// the culture and language, the ads network, the content and the level.
std::string ReplayOptions(World& world, const Options& options) {
    std::string line = "--seed " + std::to_string(options.seed) + " --clock " + world.Get<LocalClock>().Now().Iso() +
                       " --culture " + world.Get<Culture>().name() + " --system-language " +
                       world.Get<Application>().systemLanguage + " --ads " +
                       std::string(AdsModeName(AdsModeFor(options)));
    if (!options.contentDir.empty()) line += " --content-dir '" + options.contentDir + "'";
    if (!options.level.empty()) line += " --level '" + options.level + "'";
    return line + " --data-dir COPY";
}

}  // namespace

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

int RunScript(const Options& options) {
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
    std::vector<std::string> errors;
    const std::optional<Script> script = Script::Parse(fromInput ? std::cin : file, name, errors);
    if (script && options.headless) errors = ScriptRunner::WindowlessFaults(*script, name);
    if (!script || !errors.empty()) {
        for (const std::string& error : errors) std::cerr << error << "\n";
        return 2;
    }
    // Not headless, the script plays in the desktop's window, at its pace; without a display it
    // stops here, before any world is made.
    std::unique_ptr<FramePlayer> window;
    if (!options.headless && !(window = MakeDesktopStage(options))) return 1;
    bool buildable = true;
    GameSession session({.dataDir = options.dataDir, .seed = options.seed, .echoLog = true},
                        [&](World& world) { buildable = PrepareRun(world, options) && buildable; }, window.get());
    // From the first frame, the script drives the loading scene too; otherwise it starts on the level.
    const bool started = buildable && (options.scriptAtStart ? session.Start() : session.Boot());
    if (!started) {
        if (!session.problem().empty()) std::cerr << "smashfield: " << session.problem() << "\n";
        else if (!session.driver().closed()) std::cerr << "smashfield: the game did not reach its level\n";
        else return 0;  // the window was closed while the game was loading
        return session.world().Get<Application>().exitStatus ? session.world().Get<Application>().exitStatus : 1;
    }
    ScriptRunner runner(session, name, std::cout, std::cerr);
    runner.setClock = [](World& world, const std::string& iso, std::string& error) {
        const auto local = LocalDateTime::FromIso(iso);
        if (!local) {
            error = "not a date and time like 2026-12-22T20:00:00: " + GameDriver::Quote(iso);
            return false;
        }
        world.Get<LocalClock>().SetLocal(*local);
        return true;
    };
    const int status = runner.Run(*script);
    const int failed = session.world().Get<Application>().exitStatus;
    return status != 0 ? status : failed;
}

int RunAutoplay(const Options& options) {
    bool buildable = true;
    GameSession session({.dataDir = options.dataDir, .seed = options.seed, .echoLog = true},
                        [&](World& world) { buildable = PrepareRun(world, options) && buildable; });
    if (!buildable || !session.Boot()) {
        std::cerr << "smashfield: the game did not reach its level\n";
        return session.world().Get<Application>().exitStatus ? session.world().Get<Application>().exitStatus : 1;
    }
    Autoplay player(session.driver(), options.autoplay == "fair" ? Autoplay::Mode::Fair : Autoplay::Mode::Plain,
                    std::cout);
    const int status = player.Play(Autoplay::giveUpMinutes);
    const int failed = session.world().Get<Application>().exitStatus;
    return status != 0 ? status : failed;
}
