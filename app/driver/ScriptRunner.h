#pragma once
// Runs an automation script on a game session, command by command, writing what dump, find and
// tree print to out and each fault as "NAME:LINE: message" to err. The exit status is 0 when the
// script ran to its end or to quit, 1 when a command failed (the run stops there). On the
// desktop's window the run also ends, with 0, when the window is closed.

#include "app/driver/GameSession.h"
#include "app/driver/Script.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class Inspector;

class ScriptRunner {
public:
    ScriptRunner(GameSession& session, std::string scriptName, std::ostream& out, std::ostream& err);
    ~ScriptRunner();

    // Moves the device's local clock; gives false with a reason when the time cannot be read.
    std::function<bool(World&, const std::string& iso, std::string& error)> setClock;

    int Run(const Script& script);
    // One command, for a front end that plays the script's frames at its own pace; false with
    // the reason when it failed. quitRequested() after a quit.
    bool Execute(const Command& c, std::string& error);
    bool quitRequested() const { return quit; }

    // What a script played with no window cannot do (take a screenshot), each as
    // "NAME:LINE: why"; checked before the game boots, as the script's other faults are.
    static std::vector<std::string> WindowlessFaults(const Script& script, const std::string& name);

private:
    GameSession& session;
    std::string scriptName;
    std::ostream& out;
    std::ostream& err;
    std::unique_ptr<Inspector> inspector;      // of the current world; a restart makes a new one
    bool quit = false;
};
