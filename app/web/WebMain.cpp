// The page's entry: the game booted from the page's parameters on the canvas, and the calls the
// page offers tests and bug reports (window.smashfield.run and dump, in smashfield.js).

#include "app/Launch.h"
#include "app/driver/Autoplay.h"
#include "app/driver/GameDriver.h"
#include "app/driver/Inspect.h"
#include "app/driver/ScriptRecorder.h"
#include "app/driver/ScriptRunner.h"
#include "app/web/WebGame.h"
#include "app/web/WebOptions.h"
#include "content/ContentRoot.h"
#include "content/Scenes.h"
#include "game/player/DragController.h"
#include "platform/locale/LocalClock.h"
#include "platform/scene/All.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// The page's parameter, or none.
EM_JS(char*, smash_page_param, (const char* name), {
    const value = (Module.smashParams || {})[UTF8ToString(name)];
    return value === undefined || value === null ? 0 : allocateUTF8(String(value));
});

EM_JS(void, smash_page_status, (const char* kind, const char* text), {
    if (Module.smashStatus) Module.smashStatus(UTF8ToString(kind), UTF8ToString(text));
});

// A link's script played on the page's game at the real frame pace: one frame of 1/60 s a shown
// frame while it waits, every other command as the headless game runs it.
struct PacedScript {
    Script script;
    size_t next = 0;
    long long framesLeft = 0;
    std::ostringstream out, err;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<ScriptRunner> runner;
    bool done = false;
};

// ?autoplay: the game playing itself on the canvas, one step of Autoplay a shown frame, drawn
// after it (a look at the HUD that presses through a dialog plays its short waits within its
// frame, as natively).
struct PacedAutoplay {
    std::ostringstream out;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<Autoplay> player;
    bool done = false;
};

// The player's session written down as a script that replays it headless, as the desktop's
// last.script, in the save's folder; the visit before's is kept beside it as previous.script.
struct Recording {
    std::ofstream file;
    std::unique_ptr<ScriptRecorder> recorder;
};

struct Page {
    WebOptions web;
    std::unique_ptr<Recording> recording;    // the player's game's, none for a test run
    std::unique_ptr<PacedScript> paced;      // a test run's script; its session holds the world
    std::unique_ptr<PacedAutoplay> autoplay; // a test run's autoplay; its session holds the world
    std::unique_ptr<World> world;
    std::unique_ptr<WebGame> game;
    std::unique_ptr<Inspector> inspector;
    std::string lastOutput;
};

Page* page = nullptr;   // lives as long as the page

std::optional<std::string> Param(const char* name) {
    char* value = smash_page_param(name);
    if (!value) return std::nullopt;
    std::string text(value);
    std::free(value);
    return text;
}

World& LiveWorld() {
    if (page->paced) return page->paced->session->world();
    if (page->autoplay) return page->autoplay->session->world();
    return *page->world;
}

EM_JS(void, smash_script_output, (const char* text), {
    Module.smashScriptOutput = (Module.smashScriptOutput || "") + UTF8ToString(text);
});

bool OpenCanvas(World& world) {
    page->game = std::make_unique<WebGame>(world);
    std::string error;
    if (!page->game->Open(error)) {
        smash_page_status("fatal", error.c_str());
        return false;
    }
    page->inspector = std::make_unique<Inspector>(world);
    return true;
}

// A test run's game, booted as the headless game boots; none, with the page told, if it did not
// reach its level.
std::unique_ptr<GameSession> BootTestRun(const Options& options) {
    bool buildable = true;
    auto session = std::make_unique<GameSession>(
        WorldOptions{.dataDir = options.dataDir, .seed = options.seed, .echoLog = true},
        [&options, &buildable](World& world) { buildable = PrepareRun(world, options) && buildable; });
    if (!buildable || !session->Boot()) {
        smash_page_status("fatal", "the game did not reach its level");
        return nullptr;
    }
    return session;
}

// A test run playing itself: booted on the canvas as the headless game boots, from wherever its
// save stands.
bool StartAutoplay() {
    const Options& options = page->web.options;
    auto paced = std::make_unique<PacedAutoplay>();
    paced->session = BootTestRun(options);
    if (!paced->session) return false;
    paced->player = std::make_unique<Autoplay>(
        paced->session->driver(), options.autoplay == "fair" ? Autoplay::Mode::Fair : Autoplay::Mode::Plain, paced->out);
    paced->done = !paced->player->Begin(Autoplay::giveUpMinutes);
    page->autoplay = std::move(paced);
    return OpenCanvas(page->autoplay->session->world());
}

void PlayAutoplayFrame() {
    PacedAutoplay& paced = *page->autoplay;
    if (paced.done || !page->game) {
        if (page->game) page->game->Frame();
    } else if (page->game->paused()) {
        page->game->Frame();   // a hidden page plays nothing
    } else if (paced.player->Done()) {
        paced.done = true;
        const int status = paced.player->Finish();
        smash_page_status("autoplay", status == 0 ? "autoplay won the game" : "autoplay gave up");
    } else {
        paced.player->Step();
        page->game->Draw();
    }
    const std::string text = paced.out.str();
    paced.out.str({});
    if (!text.empty()) smash_script_output(text.c_str());
}

// A test run with a script: the script read whole, the game booted as the headless game boots.
bool StartScript() {
    const Options& options = page->web.options;
    std::ifstream file(options.script);
    std::vector<std::string> errors;
    std::optional<Script> script = Script::Parse(file, "script", errors);
    if (!script) {
        for (const std::string& error : errors) smash_page_status("problem", error.c_str());
        return false;
    }
    auto paced = std::make_unique<PacedScript>();
    paced->script = std::move(*script);
    paced->session = BootTestRun(options);
    if (!paced->session) return false;
    paced->runner = std::make_unique<ScriptRunner>(*paced->session, "script", paced->out, paced->err);
    paced->runner->setClock = SetClockFromIso;
    page->paced = std::move(paced);
    return OpenCanvas(page->paced->session->world());
}

void Flush(PacedScript& paced) {
    const std::string text = paced.out.str() + paced.err.str();
    paced.out.str({});
    paced.err.str({});
    if (!text.empty()) smash_script_output(text.c_str());
}

// Commands up to the next one that waits; then that many frames, one a shown frame.
void PlayScriptFrame() {
    PacedScript& paced = *page->paced;
    while (!paced.done && paced.framesLeft == 0) {
        if (paced.next == paced.script.commands.size() || paced.runner->quitRequested()) {
            paced.done = true;
            smash_page_status("script", "the script ran to its end");
            break;
        }
        const Command& c = paced.script.commands[paced.next++];
        if (c.kind == CommandKind::Wait) {
            paced.framesLeft = (long long)(c.number * 60 + 0.5);   // as the headless game counts them
            continue;
        }
        if (c.kind == CommandKind::Frames) {
            paced.framesLeft = c.count;
            continue;
        }
        std::string error;
        const bool restart = c.kind == CommandKind::Restart;
        if (restart) {
            // The canvas lets go of the world the restart ends, and takes the new one.
            page->inspector.reset();
            page->game.reset();
        }
        const bool ok = paced.runner->Execute(c, error);
        if (restart && !OpenCanvas(paced.session->world())) paced.done = true;
        if (!ok) {
            paced.err << "script:" << c.line << ": " << error << "\n";
            paced.done = true;
            smash_page_status("problem", ("script:" + std::to_string(c.line) + ": " + error).c_str());
        }
        Flush(paced);
    }
    Flush(paced);
    if (!page->game) return;
    if (paced.framesLeft > 0) {
        --paced.framesLeft;
        page->game->Frame(1.0 / 60.0);
    } else {
        page->game->Frame();
    }
}

std::string LastScriptPath() { return page->web.options.dataDir + "/last.script"; }
std::string PreviousScriptPath() { return page->web.options.dataDir + "/previous.script"; }

// The player's session recorded from its first input, as the desktop records it; the last visit's
// record set aside first. A record that cannot be written is said in one line, and the game plays on.
void Record(World& world, bool freshData) {
    const Options& options = page->web.options;
    std::error_code ignored;
    if (std::filesystem::exists(LastScriptPath(), ignored)) std::filesystem::rename(LastScriptPath(), PreviousScriptPath(), ignored);
    // The session starts on a whole second, so that the header's clock is the very one it had.
    LocalClock& clock = world.Get<LocalClock>();
    LocalDateTime start = clock.Now();
    start.millisecond = 0;
    clock.SetLocal(start);
    auto recording = std::make_unique<Recording>();
    recording->file.open(LastScriptPath(), std::ios::trunc);
    if (!recording->file) {
        smash_page_status("problem", "this session's input cannot be kept: lastScript() has none");
        return;
    }
    Options replay = options;
    replay.contentDir.clear();   // the page's content is the shipped content
    recording->recorder = std::make_unique<ScriptRecorder>(
        world, recording->file,
        std::vector<std::string>{
            "Smashfield: the input of a session in a browser, started " + start.Iso() + " local time (" + clock.zone() + ").",
            freshData ? std::string("Played on a save new at the start: replay on a fresh folder.")
                      : std::string("Played on the page's save as it stood at the start: replay on a copy of it taken before the session."),
            "The last dump must show what the comment after it says, \"log\" aside."},
        "TZ=" + clock.zone(), ReplayOptions(world, replay));
    page->game->SetRecorder(recording->recorder.get());
    page->recording = std::move(recording);
}

// The page's game: a world booted on "Load" from the page's options, on the canvas. False when
// it cannot start; the reason is shown.
bool StartGame() {
    const Options& options = page->web.options;
    if (!options.script.empty()) return StartScript();
    if (!options.autoplay.empty()) return StartAutoplay();
    const bool freshData = !std::filesystem::exists(options.dataDir + "/save.sqlite3");
    page->world = std::make_unique<World>(WorldOptions{.dataDir = options.dataDir, .seed = options.seed, .echoLog = true});
    World& world = *page->world;
    if (!PrepareRun(world, options)) {
        smash_page_status("fatal", "the level cannot be built; the reason is in the console");
        return false;
    }
    RegisterScenes(world);
    world.LoadScene(Scenes::Load);
    if (!OpenCanvas(world)) return false;
    if (!page->web.testRun) Record(world, freshData);
    return true;
}

// One world runs at a time: the page has one canvas, one sound context and one frame budget.
void StopGame() {
    page->recording.reset();
    page->inspector.reset();
    page->game.reset();
    page->paced.reset();
    page->autoplay.reset();
    page->world.reset();
}

}  // namespace

extern "C" {

// Plays an automation script in a world of its own, in frames of 1/60 s as fast as they run, on
// a temporary save of its own (empty at the start of each run, as the headless game's fresh
// folder); the dumps and faults it wrote. The page's game stops for it (its stores
// written) and starts again afterwards from its save, as a relaunch does.
EMSCRIPTEN_KEEPALIVE const char* smash_run(const char* scriptText) {
    StopGame();
    Options options = page->web.options;
    options.headless = true;
    options.dataDir = "/script-run";
    std::error_code ignored;
    std::filesystem::remove_all(options.dataDir, ignored);
    options.script.clear();
    options.autoplay.clear();
    std::istringstream in(scriptText);
    std::ostringstream out, err;
    const std::optional<Script> script = ReadScript(options, in, "<run>", err);
    const int status = script ? PlayScript(options, *script, "<run>", out, err) : 2;
    page->lastOutput = out.str() + err.str();
    if (status != 0) page->lastOutput += "exit status " + std::to_string(status) + "\n";
    Options live = page->web.options;
    page->web.options.script.clear();   // the link's script or autoplay is not played again
    page->web.options.autoplay.clear();
    StartGame();
    page->web.options = live;
    return page->lastOutput.c_str();
}

// The player's session so far as a script (a dump of the game as it stands now at its end; the
// session records on), or with previous nonzero the visit before's; empty when there is none.
EMSCRIPTEN_KEEPALIVE const char* smash_last_script(int previous) {
    std::string path = previous ? PreviousScriptPath() : LastScriptPath();
    if (!previous && page->recording && page->inspector) {
        page->recording->recorder->End(page->inspector->Dump().dump(), "the session stood here on");
    }
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    page->lastOutput = file ? text.str() : std::string();
    return page->lastOutput.c_str();
}

// One JSON line of the running game's state, as the script's dump writes it.
EMSCRIPTEN_KEEPALIVE const char* smash_dump() {
    if (!page->inspector) return "{\"error\":\"the game is not running\"}";
    page->lastOutput = page->inspector->Dump().dump();
    return page->lastOutput.c_str();
}

// Where a finger would press the named control (or "joystick": the knob where it rests), in CSS
// pixels from the canvas's top left: {"x":..,"y":..}, or {"error":..}.
EMSCRIPTEN_KEEPALIVE const char* smash_locate(const char* name) {
    if (!page->game) return "{\"error\":\"the game is not running\"}";
    World& world = LiveWorld();
    nlohmann::ordered_json out;
    std::optional<Vector2> at;
    std::string error;
    if (std::string_view(name) == "joystick") {
        if (DragController* knob = world.FindObjectOfType<DragController>()) at = Vector2(knob->transform()->position());
        else error = "no joystick";
    } else if (GameObject* go = GameDriver(world).FindActive(name, &error)) {
        if (const RectTransform* rect = go->GetComponent<RectTransform>()) at = RectTransformUtility::ScreenCenter(*rect);
        else error = "not on a screen canvas";
    }
    if (at) {
        const float scale = page->game->pixelsPerCss();
        out["x"] = at->x / scale;
        out["y"] = (float(page->game->height()) - at->y) / scale;
    } else {
        out["error"] = error;
    }
    page->lastOutput = out.dump();
    return page->lastOutput.c_str();
}

}  // extern "C"

int main() {
    page = new Page;
    page->web = ReadWebOptions(Param);
    const Options& options = page->web.options;
    for (const std::string& problem : page->web.problems) smash_page_status("problem", problem.c_str());
    if (page->web.keptTestSave) smash_page_status("test-run", "a test run: it plays on a test save of its own, kept apart from the player's");
    else if (page->web.testRun) smash_page_status("test-run", "a test run: it plays on a temporary save");
    SetContentRoot(options.contentDir);
    if (!StartGame()) return 1;
    smash_page_status("ready", "");
    emscripten_set_main_loop(
        [] {
            if (page->paced) PlayScriptFrame();
            else if (page->autoplay) PlayAutoplayFrame();
            else if (page->game) page->game->Frame();
        },
        0, false);
    return 0;
}
