// The automation script: its faults are found before the game runs, each with its line; a run is
// reproducible from its seed and script; a restart boots a fresh world on the same stores.

#include "app/driver/ScriptRunner.h"
#include "content/Scenes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

struct ScriptRun {
    std::string out, err;
    int status = 0;
};

ScriptRun RunScript(const std::string& text, const std::string& dataDir = {}, uint64_t seed = 3,
                    FramePlayer* player = nullptr) {
    ScriptRun run;
    std::istringstream in(text);
    std::vector<std::string> errors;
    std::optional<Script> script = Script::Parse(in, "test.script", errors);
    if (!script) {
        for (const std::string& e : errors) run.err += e + "\n";
        run.status = 2;
        return run;
    }
    GameSession session(
        {.dataDir = dataDir, .seed = seed, .echoLog = false}, [](World& world) { PrepareContent(world); }, player);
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
        {"screenshot", "expected \"screenshot FILE\""},
    };
    for (const auto& c : cases) {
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

    run = RunScript("click Text\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("active objects match \"Text\": "), std::string::npos) << run.err;

    run = RunScript("find NoSuchThing\n");
    EXPECT_EQ(run.err, "test.script:1: no object is named \"NoSuchThing\"\n");
}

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
    std::getline(lines, line);
    const auto dump = nlohmann::json::parse(line);
    for (const char* key :
         {"frame", "time", "realtime", "timeScale", "scene", "save", "prefs", "hud", "panels", "hero", "events", "stations", "log"})
        EXPECT_TRUE(dump.contains(key)) << key;
    EXPECT_EQ(dump["scene"], "Tutorial");
    EXPECT_EQ(dump["panels"]["plot"], false) << "the story panel closed on its button";
}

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

// A window as the script sees it: it steps the world it is shown, counts what it is asked, and
// closes after a number of frames as a player closing the window would.
struct FakeWindow : FramePlayer {
    World* shown = nullptr;
    int attached = 0, detached = 0, frames = 0;
    int closeAfter = 1 << 30;
    std::vector<std::string> pictures;

    bool Attach(World& world, std::string&) override {
        shown = &world;
        ++attached;
        return true;
    }
    void Detach() override {
        shown = nullptr;
        ++detached;
    }
    bool Frame(double seconds) override {
        if (frames >= closeAfter) return false;
        ++frames;
        shown->Step(seconds);
        return true;
    }
    bool Screenshot(const std::string& path, std::string&) override {
        pictures.push_back(path + " at frame " + std::to_string(shown->time.frameCount()));
        return true;
    }
};

TEST(Script, AScreenshotWithoutAWindowSaysWhyWithItsLine) {
    std::istringstream in("frames 1\nscreenshot a.png\ndump\nscreenshot b c.png\n");
    std::vector<std::string> errors;
    const std::optional<Script> script = Script::Parse(in, "test.script", errors);
    ASSERT_TRUE(script);
    const std::string why = "screenshot needs the game in its window: headless there is no window to take a picture "
                            "of (run without --headless)";
    EXPECT_EQ(ScriptRunner::WindowlessFaults(*script, "test.script"),
              (std::vector<std::string>{"test.script:2: " + why, "test.script:4: " + why}));
    // Played anyway, it stops there.
    const ScriptRun run = RunScript("frames 1\nscreenshot a.png\ndump\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "test.script:2: " + why + "\n");
    EXPECT_EQ(run.out, "");
}

TEST(Script, InAWindowEveryFrameIsPlayedThereAndARestartShowsTheFreshWorld) {
    FakeWindow window;
    const ScriptRun run =
        RunScript("frames 10\nscreenshot shots/one.png\nrestart\nscreenshot two.png\n", {}, 3, &window);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(window.attached, 2);
    EXPECT_EQ(window.detached, 2) << "each world leaves the window before it ends";
    ASSERT_EQ(window.pictures.size(), 2u);
    // Taking a picture plays no frame: the same frames as headless.
    const ScriptRun headless = RunScript("frames 10\ndump\n");
    const int headlessFrame = nlohmann::json::parse(headless.out)["frame"];
    EXPECT_EQ(window.pictures[0], "shots/one.png at frame " + std::to_string(headlessFrame));
    EXPECT_EQ(window.pictures[1].rfind("two.png at frame ", 0), 0u) << window.pictures[1];
}

TEST(Script, ClosingTheWindowEndsTheRunThere) {
    FakeWindow window;
    window.closeAfter = 1;  // while the game loads
    ScriptRun run = RunScript("dump\n", {}, 3, &window);
    EXPECT_EQ(run.status, 3) << "the game never reached its level";
    FakeWindow later;
    // Booting takes some frames; the window closes in the middle of the wait.
    const ScriptRun probe = RunScript("dump\n");
    const int booted = nlohmann::json::parse(probe.out)["frame"];
    later.closeAfter = booted + 30;
    run = RunScript("frames 20\nwait 10\ndump\nscreenshot a.png\n", {}, 3, &later);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "") << "nothing after the window closed runs";
    EXPECT_EQ(later.frames, booted + 30);
    EXPECT_TRUE(later.pictures.empty());
}

}  // namespace
