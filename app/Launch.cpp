#include "app/Launch.h"

#include "app/driver/Autoplay.h"
#include "app/driver/GameDriver.h"
#include "app/driver/ScriptRunner.h"
#include "content/ContentRoot.h"
#include "content/Scenes.h"
#include "platform/ads/AdsSdk.h"
#include "platform/device/Application.h"
#include "platform/locale/Culture.h"
#include "platform/locale/LocalClock.h"
#include "platform/scene/All.h"
#include "platform/ui/Screen.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>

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

std::string StoreSettingsFromEnvironment(StoreSettings& settings) {
    if (const char* wait = std::getenv("SMASHFIELD_COMMIT_WAIT")) {
        if (std::strcmp(wait, "1") != 0 && std::strcmp(wait, "0") != 0)
            return "SMASHFIELD_COMMIT_WAIT is 1 or 0, not \"" + std::string(wait).substr(0, 40) + "\"";
        settings.waitForCommit = *wait == '1';
    }
    const char* trace = std::getenv("SMASHFIELD_COMMIT_TRACE");
    if (!trace || !*trace) return {};
    // Kept open for the process's life: every world of the run adds to it.
    settings.traceFd = open(trace, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (settings.traceFd < 0) return "cannot write the commit trace " + std::string(trace) + ": " + std::strerror(errno);
    return {};
}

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
    // Nobody is there to close a shown ad; a script or autoplay plays the same game in the window
    // as headless.
    ads.completeByItself = options.headless || !options.script.empty() || !options.autoplay.empty();
    if (options.headless) world.Get<Screen>().SetSize(options.desktop.width, options.desktop.height);
    // Clips, pictures, scene texts and the animation controllers' folder, before any scene is built.
    PrepareContent(world);
    if (!options.level.empty()) SetLevelFile(world, options.level);
    // The whole level is read and checked before the first frame.
    return PrepareLevel(world);
}

bool SetClockFromIso(World& world, const std::string& iso, std::string& error) {
    const auto local = LocalDateTime::FromIso(iso);
    if (!local) {
        error = "not a date and time like 2026-12-22T20:00:00: " + GameDriver::Quote(iso);
        return false;
    }
    world.Get<LocalClock>().SetLocal(*local);
    return true;
}

std::optional<Script> ReadScript(const Options& options, std::istream& in, const std::string& name, std::ostream& err) {
    std::vector<std::string> errors;
    std::optional<Script> script = Script::Parse(in, name, errors);
    if (script && options.headless) errors = ScriptRunner::WindowlessFaults(*script, name);
    if (!script || !errors.empty()) {
        for (const std::string& error : errors) err << error << "\n";
        return std::nullopt;
    }
    return script;
}

int PlayScript(const Options& options, const Script& script, const std::string& name, std::ostream& out,
               std::ostream& err, FramePlayer* window, const StoreSettings& stores) {
    bool buildable = true;
    GameSession session({.dataDir = options.dataDir, .seed = options.seed, .echoLog = true, .stores = stores},
                        [&](World& world) { buildable = PrepareRun(world, options) && buildable; }, window);
    // From the first frame, the script drives the loading scene too; otherwise it starts on the level.
    const bool started = buildable && (options.scriptAtStart ? session.Start() : session.Boot());
    if (!started) {
        if (!session.problem().empty()) err << "smashfield: " << session.problem() << "\n";
        else if (!session.driver().closed()) err << "smashfield: the game did not reach its level\n";
        else return 0;  // the window was closed while the game was loading
        return session.world().Get<Application>().exitStatus ? session.world().Get<Application>().exitStatus : 1;
    }
    ScriptRunner runner(session, name, out, err);
    runner.setClock = SetClockFromIso;
    const int status = runner.Run(script);
    const int failed = session.world().Get<Application>().exitStatus;
    return status != 0 ? status : failed;
}

int PlayAutoplay(const Options& options, FramePlayer* window, const StoreSettings& stores) {
    bool buildable = true;
    GameSession session({.dataDir = options.dataDir, .seed = options.seed, .echoLog = true, .stores = stores},
                        [&](World& world) { buildable = PrepareRun(world, options) && buildable; }, window);
    if (!buildable || !session.Boot()) {
        if (!session.problem().empty()) std::cerr << "smashfield: " << session.problem() << "\n";
        else if (!session.driver().closed()) std::cerr << "smashfield: the game did not reach its level\n";
        else {
            std::cout << "autoplay: the window was closed while the game was loading" << std::endl;
            return 0;
        }
        return session.world().Get<Application>().exitStatus ? session.world().Get<Application>().exitStatus : 1;
    }
    Autoplay player(session.driver(), options.autoplay == "fair" ? Autoplay::Mode::Fair : Autoplay::Mode::Plain,
                    std::cout);
    const int status = player.Play(options.giveUpMinutes.value_or(Autoplay::giveUpMinutes));
    const int failed = session.world().Get<Application>().exitStatus;
    return status != 0 ? status : failed;
}
