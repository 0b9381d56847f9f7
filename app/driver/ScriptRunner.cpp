/*
 * Carries out a parsed script in order on a game session, sending input to the driver and printing
 * state through an inspector. Run stops at the first command that fails, at quit, or when the
 * driver reports that it is closed. A restart replaces both world and driver, so these are fetched
 * from the session for each command and the inspector is built anew.
 */
#include "app/driver/ScriptRunner.h"

#include "app/driver/Inspect.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace {

const char* const noWindow = "screenshot needs the game in its window: headless there is no window to take a "
                             "picture of (run without --headless)";

}  // namespace

// Lets a caller learn of screenshots that cannot work before any command runs, in the same
// NAME:LINE form as the parser's faults.
std::vector<std::string> ScriptRunner::WindowlessFaults(const Script& script, const std::string& name) {
    std::vector<std::string> faults;
    for (const Command& c : script.commands)
        if (c.kind == CommandKind::Screenshot) faults.push_back(name + ":" + std::to_string(c.line) + ": " + noWindow);
    return faults;
}

ScriptRunner::ScriptRunner(GameSession& session, std::string scriptName, std::ostream& out, std::ostream& err)
    : session(session), scriptName(std::move(scriptName)), out(out), err(err),
      inspector(std::make_unique<Inspector>(session.world())) {}

// Defined where Inspector is a complete type, which unique_ptr needs in order to delete it.
ScriptRunner::~ScriptRunner() = default;

int ScriptRunner::Run(const Script& script) {
    for (const Command& c : script.commands) {
        std::string error;
        if (!Execute(c, error)) {
            err << scriptName << ":" << c.line << ": " << error << std::endl;
            return 2;  // a script that does not fit the game is a bad script
        }
        // The driver is asked for again here because the command may have been a restart. Being
        // closed counts as a normal end and returns 0.
        if (quit || session.driver().closed()) break;
    }
    out.flush();
    return 0;
}

bool ScriptRunner::Execute(const Command& c, std::string& error) {
    GameDriver& driver = session.driver();
    switch (c.kind) {
    case CommandKind::Wait: driver.Seconds(c.number); return true;
    case CommandKind::Frames: driver.Frames(int(c.count)); return true;  // at most Script::most
    case CommandKind::WaitScene: {
        // At 1/60 s a frame, 60 s make 3600 frames; adding 0.5 rounds, so that a quotient slightly
        // below 3600 does not lose one.
        const int bound = int(Script::sceneWaitSeconds / driver.frameSeconds + 0.5);
        // The scene is tested before each frame, so one that is already active costs no frames.
        for (int frame = 0; frame < bound && driver.world.ActiveSceneName() != c.text; ++frame) driver.Frame();
        if (driver.world.ActiveSceneName() == c.text) return true;
        error = "the scene " + GameDriver::Quote(c.text) + " was not active within " +
                std::to_string(int(Script::sceneWaitSeconds)) + " s; the active one is " +
                GameDriver::Quote(driver.world.ActiveSceneName());
        return false;
    }
    case CommandKind::Joystick: driver.Joystick(Vector2(c.x, c.y)); return true;
    case CommandKind::Release: driver.Release(); return true;
    case CommandKind::Pointer:
        if (c.word == "down") driver.PointerDown(Vector2(c.x, c.y), c.pointer);
        else if (c.word == "move") driver.PointerMove(Vector2(c.x, c.y), c.pointer);
        else if (c.word == "cancel") driver.PointerCancel(c.pointer);
        else driver.PointerUp(Vector2(c.x, c.y), c.pointer);
        return true;
    case CommandKind::Click: return driver.Click(c.text, &error);
    case CommandKind::Restart:
        // The local driver reference is dead once Restart has run, hence session.driver(). A
        // restart that fails because the driver was closed is no error: Run sees the same state
        // and ends.
        if (!session.Restart() && !session.driver().closed()) {
            error = session.problem();
            // The session's problem covers just a world that could not be shown, so it is empty
            // when the boot itself failed.
            if (error.empty()) error = "the game did not reach its level after the restart";
            return false;
        }
        // The old inspector refers to the world that has ended. The new one starts with no log
        // lines seen, so the next dump covers the new world's log from its beginning.
        inspector = std::make_unique<Inspector>(session.world());
        return true;
    case CommandKind::SetClock:
        if (!setClock) {
            error = "this build has no settable clock";
            return false;
        }
        return setClock(session.world(), c.text, error);
    case CommandKind::ScreenSize: session.world().Get<Screen>().SetSize(int(c.count), int(c.size)); return true;
    // The parser lets through just "self" and "player", so anything but "self" means waiting for
    // the player.
    case CommandKind::AdClose: session.world().Get<AdsSdk>().completeByItself = c.word == "self"; return true;
    case CommandKind::Dump: out << inspector->Dump().dump() << '\n'; return true;
    case CommandKind::Find: {
        GameObject* go = driver.FindOne(c.text, true, &error);
        if (!go) return false;
        out << Inspector::Describe(*go).dump() << '\n';
        return true;
    }
    case CommandKind::Tree: inspector->Tree(out); return true;
    case CommandKind::Quit: quit = true; return true;
    case CommandKind::Screenshot:
        if (!session.framePlayer()) {
            error = noWindow;
            return false;
        }
        return session.framePlayer()->Screenshot(c.text, error);
    }
    return true;
}
