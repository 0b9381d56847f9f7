// The automation script: its faults are found before the game runs, each with its line; a run is
// reproducible from its seed and script; a restart boots a fresh world on the same stores.

#include "app/driver/ScriptRunner.h"
#include "content/Scenes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

// What one run leaves behind. Status 2 means the script did not parse and 3 that the session did
// not boot; otherwise it is the runner's own result. After a failed boot both texts stay empty.
struct ScriptRun {
    std::string out, err;
    int status = 0;
};

// Parses first and builds the session afterwards, so a faulty script returns before any world
// exists. Each call has its own session and streams, which lets two calls be compared; they share
// stored data only if given the same folder.
ScriptRun RunScript(const std::string& text, const std::string& dataDir = {}, uint64_t seed = 3) {
    ScriptRun run;
    std::istringstream in(text);
    std::vector<std::string> errors;
    std::optional<Script> script = Script::Parse(in, "test.script", errors);
    if (!script) {
        // Every fault gets a line of its own, so a comparison with the whole text also shows how
        // many were reported.
        for (const std::string& e : errors) run.err += e + "\n";
        run.status = 2;
        return run;
    }
    GameSession session({.dataDir = dataDir, .seed = seed, .echoLog = false}, [](World& world) { PrepareContent(world); });
    if (!session.Boot()) {
        run.status = 3;
        return run;
    }
    std::ostringstream out, err;
    ScriptRunner runner(session, "test.script", out, err);
    run.status = runner.Run(*script);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Each case holds one bad line. Status 2 proves that parsing refused it, since RunScript returns
// that before booting when there is no script.
TEST(Script, FaultsAreFoundBeforeTheGameRunsEachWithItsLine) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"jump", "unknown command \"jump\""},
        {"wait", "expected \"wait SECONDS\""},
        {"wait soon", "SECONDS must be a number of 0 or more"},
        {"wait -1", "SECONDS must be a number of 0 or more"},
        {"wait inf", "SECONDS must be a number of 0 or more"},
        {"frames 2.5", "N must be a whole number of 0 or more"},
        {"frames 99999999999999999999", "N must be a whole number of 0 or more"},
        {"joystick 10", "expected \"joystick DX DY\""},
        {"joystick 10 up", "expected two numbers of screen pixels"},
        {"pointer press 1 2", "expected down, move or up"},
        {"click", "expected \"click NAME-OR-PATH\""},
        {"dump now", "expected \"dump\""},
    };
    for (const auto& c : cases) {
        // The comment and the good command come first, so the bad line is the third. This shows
        // that comment lines count in the numbering and that the message names the faulty line,
        // not the first.
        const ScriptRun run = RunScript(std::string("# a comment\nframes 1\n") + c.line + "\n");
        EXPECT_EQ(run.status, 2) << c.line;
        EXPECT_EQ(run.err, std::string("test.script:3: ") + c.message + "\n") << c.line;
    }
}

TEST(Script, AFailedCommandStopsTheRunWithItsLineAndTheCandidates) {
    ScriptRun run = RunScript("frames 2\nclick NoSuchButton\ndump\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "test.script:2: no active object is named \"NoSuchButton\"\n");
    EXPECT_EQ(run.out, "") << "nothing after the failed line runs";

    // Here the name fits more than one active object, so click refuses to choose and lists the
    // matches. The list depends on the level, so just the start of the message is checked.
    run = RunScript("click Text\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("active objects match \"Text\": "), std::string::npos) << run.err;

    // Unlike click, whose message speaks of active objects, find reports that no object at all has
    // the name.
    run = RunScript("find NoSuchThing\n");
    EXPECT_EQ(run.err, "test.script:1: no object is named \"NoSuchThing\"\n");
}

// Both runs use the default seed 3 and no data folder, and their whole output is compared as text,
// so a difference in any dumped value fails the test.
TEST(Script, TheSameSeedAndScriptGiveTheSameRun) {
    const std::string script = "click plot/Plot\nwait 5\njoystick 0 80\nwait 3\nrelease\nwait 2\ndump\n"
                               "joystick 80 0\nframes 200\ndump\nfind Player\n";
    const ScriptRun first = RunScript(script);
    const ScriptRun second = RunScript(script);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    // Each dump is one JSON line of the documented shape.
    std::istringstream lines(first.out);
    std::string line;
    // The first output line is the dump made after the first joystick walk; the second dump and
    // the find result are covered by the comparison above.
    std::getline(lines, line);
    const auto dump = nlohmann::json::parse(line);
    for (const char* key :
         {"frame", "time", "realtime", "timeScale", "scene", "save", "prefs", "hud", "panels", "hero", "events", "stations", "log"})
        EXPECT_TRUE(dump.contains(key)) << key;
    EXPECT_EQ(dump["scene"], "Tutorial");
    EXPECT_EQ(dump["panels"]["plot"], false) << "the story panel closed on its button";
}

// Both dumps come from one run, on either side of the restart. The save must match, while the
// frame count must be lower, because the new world counts from its own start.
TEST(Script, ARestartKeepsWhatTheStoresHold) {
    TempDir dir;
    const ScriptRun run = RunScript("click plot/Plot\nwait 5\ndump\nrestart\ndump\n", dir.Str());
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string before, after;
    std::getline(lines, before);
    std::getline(lines, after);
    const auto a = nlohmann::json::parse(before), b = nlohmann::json::parse(after);
    EXPECT_EQ(a["save"], b["save"]);
    EXPECT_LT(b["frame"].get<int>(), a["frame"].get<int>()) << "a fresh world";
    EXPECT_EQ(b["panels"]["plot"], true) << "a relaunch opens on the story panel again";
}

}  // namespace
