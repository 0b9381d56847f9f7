// The automation script: its faults are found before the game runs, each with its line; a run is
// reproducible from its seed and script; a restart boots a fresh world on the same stores.

#include "app/driver/ScriptRunner.h"
#include "content/Scenes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

// Plays short script texts through the parser, a game session and the script runner, then checks
// the status, the output and the error text. RunScript is the path most tests share: it parses
// first, starts a session only for a script without faults, and returns a ScriptRun that outlives
// that session. Dumps come back as one JSON line each, which the tests split and parse. Tests of
// windowed play pass in a FakeWindow, which steps the world itself and must outlive the run that
// uses it.
struct ScriptRun {
    std::string out, err;
    // 0 when the script ran to its end or its window was closed during play, 2 when a line was
    // refused or failed, 3 when the game did not start.
    int status = 0;
};

// From the level, or (atStart) from the first frame of the loading scene; on a window when one is given.
ScriptRun RunScript(const std::string& text, const std::string& dataDir = {}, uint64_t seed = 3, bool atStart = false,
                    FramePlayer* player = nullptr) {
    // The session is local to this function, so its world ends before the caller sees the result.
    // What a test checks afterwards must be in the returned strings, in the data folder or in the
    // window it passed.
    ScriptRun run;
    std::istringstream in(text);
    std::vector<std::string> errors;
    std::optional<Script> script = Script::Parse(in, "test.script", errors);
    // A faulty script returns before any session exists, so status 2 with an empty out can mean
    // that no frame was played. Each fault takes its own line in err.
    if (!script) {
        for (const std::string& e : errors) run.err += e + "\n";
        run.status = 2;
        return run;
    }
    GameSession session(
        {.dataDir = dataDir, .seed = seed, .echoLog = false}, [](World& world) { PrepareContent(world); }, player);
    // With a window this also fails when the player closes it before the level is reached, which
    // is how a test gets status 3.
    if (!(atStart ? session.Start() : session.Boot())) {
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

// The word count picks the message before the words are read. "pointer cancel 1 2" has the shape
// of an action with X and Y, so its action is refused, while "pointer cancel 1" fits neither form
// and gets the usage text. The twenty-digit frame count is too large for a 64-bit integer and is
// refused as a number, not as one beyond the bound.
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
        {"pointer cancel 1 2", "expected down, move or up"},
        {"pointer cancel 1", "expected \"pointer down|move|up X Y\" or \"pointer cancel\""},
        {"pointer 1001 down 1 2", "ID must be a whole number from 0 to 1000"},
        {"pointer 2 down 1", "expected \"pointer down|move|up X Y\" or \"pointer cancel\""},
        {"screen 10 640", "WIDTH and HEIGHT must be whole numbers of pixels from 64 to 16384"},
        {"screen 720", "expected \"screen WIDTH HEIGHT\""},
        {"ad-close never", "expected self or player"},
        {"click", "expected \"click NAME-OR-PATH\""},
        {"dump now", "expected \"dump\""},
        {"screenshot", "expected \"screenshot FILE\""},
    };
    for (const auto& c : cases) {
        // The comment and the good command put the tested line third, so the expected ":3:" also
        // proves that comment lines are counted.
        const ScriptRun run = RunScript(std::string("# a comment\nframes 1\n") + c.line + "\n");
        EXPECT_EQ(run.status, 2) << c.line;
        // The whole text is compared, so a second message for the same line would fail the test
        // too.
        EXPECT_EQ(run.err, std::string("test.script:3: ") + c.message + "\n") << c.line;
    }
}

TEST(Script, AFailedCommandStopsTheRunWithItsLineAndTheCandidates) {
    ScriptRun run = RunScript("frames 2\nclick NoSuchButton\ndump\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "test.script:2: no active object is named \"NoSuchButton\"\n");
    EXPECT_EQ(run.out, "") << "nothing after the failed line runs";

    // An ambiguous name fails just as a missing one does: no first match is taken. Only part of
    // the message is checked, since the count and the list of candidates depend on the level.
    run = RunScript("click Text\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("active objects match \"Text\": "), std::string::npos) << run.err;

    // The message says "object", not "active object": unlike click, find also reaches objects that
    // are switched off.
    run = RunScript("find NoSuchThing\n");
    EXPECT_EQ(run.err, "test.script:1: no object is named \"NoSuchThing\"\n");
}

// The script mixes waits in seconds with counted frames, and a held joystick with a released one.
// Comparing the raw text covers both dumps and the find result, so any value that varied between
// runs, even in the log, would show here.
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

// The data folder belongs to the test, and the restart happens inside a single run. The save part
// must match exactly, while the frame count starts over: the first dump comes after a five-second
// wait, the second right after the relaunch.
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
    // The story panel had been closed before the restart, so its being open again shows that this
    // state is not kept in the stores.
    EXPECT_EQ(b["panels"]["plot"], true) << "a relaunch opens on the story panel again";
}

// A wait of a billion seconds once ran no frames at all (a double out of an int's range), and a
// huge frame count was cut silently; a huge name was echoed whole in the message.
TEST(Script, ValuesBeyondTheBoundAreRefusedAndHugeNamesCut) {
    const struct {
        std::string line;
        std::string message;
    } cases[] = {
        {"wait 1e9", "SECONDS must be at most 10000000"},
        {"wait 10000000.5", "SECONDS must be at most 10000000"},
        {"frames 99999999999", "N must be at most 10000000"},
        {"frames 10000001", "N must be at most 10000000"},
        {"wait-scene", "expected \"wait-scene NAME\""},
        {std::string(10'000'000, 'x'), "unknown command \"" + std::string(GameDriver::quotedMost, 'x') + "...\" (10000000 bytes)"},
    };
    for (const auto& c : cases) {
        const ScriptRun run = RunScript("frames 1\n" + c.line + "\n");
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.err, "test.script:2: " + c.message + "\n");
    }
    // The bounds are only parsed, never run: playing them would take millions of frames.
    std::istringstream bounds("wait 10000000\nframes 10000000\n");
    std::vector<std::string> errors;
    EXPECT_TRUE(Script::Parse(bounds, "bounds.script", errors)) << "the bounds themselves are taken";

    // This name passes the parser, as any name may, and fails only when the click looks for it.
    // The cut must therefore hold in the messages of a running script as well.
    const ScriptRun run = RunScript("click " + std::string(10'000'000, 'y') + "\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "test.script:1: no active object is named \"" + std::string(GameDriver::quotedMost, 'y') +
                           "...\" (10000000 bytes)\n");
}

// The event strip's buttons all share a name: #K clicks the K-th, in the order the error lists them.
TEST(Script, ClickPicksTheKthOfSeveralByNumber) {
    const std::string start = "click plot/Plot\nwait 5\nclick SignBtnOnClick\nwait 100\n";
    const ScriptRun run = RunScript(start + "dump\nclick eventBtnPrefab#2\nwait 1\ndump\nclick eventBtnPrefab#3\n");
    std::istringstream lines(run.out);
    std::string before, after;
    std::getline(lines, before);
    std::getline(lines, after);
    // A run that stopped early would leave fewer dumps, and parsing an empty line throws. This
    // check shows the script's own error instead.
    ASSERT_FALSE(after.empty()) << run.err;
    const auto a = nlohmann::json::parse(before), b = nlohmann::json::parse(after);
    ASSERT_EQ(a["events"]["strip"].size(), 3u) << "three buttons wait in the strip after 100 s";
    EXPECT_EQ(a["events"]["window"], false);
    nlohmann::json left = a["events"]["strip"];
    // Index 1 counts from zero and is the button that #2 names. The two others must remain in
    // their old order.
    left.erase(1);
    EXPECT_EQ(b["events"]["strip"], left) << "the second button left the strip";
    EXPECT_EQ(b["events"]["window"], true);
    EXPECT_EQ(run.status, 2);
    // One of the three buttons is gone, so #3 now asks for more than the 2 left. The failure is
    // intended, hence status 2, and the dumps made before it are still in out.
    EXPECT_EQ(run.err.rfind("test.script:9: \"eventBtnPrefab#3\" asks for match 3 of 2: ", 0), 0u) << run.err;

    const ScriptRun ambiguous = RunScript(start + "click eventBtnPrefab\n");
    EXPECT_NE(ambiguous.err.find("3 active objects match \"eventBtnPrefab\": "), std::string::npos) << ambiguous.err;
}

// From the first frame the loading scene can be dumped and waited out; a restart starts there again.
TEST(Script, AScriptFromTheFirstFrameDrivesTheLoadingScene) {
    TempDir dir;
    const ScriptRun run = RunScript("dump\nwait-scene Tutorial\ndump\nrestart\ndump\nwait-scene Nowhere\ndump\n",
                                    dir.Str(), 3, true);
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(dumps.size(), 3u) << run.err;
    EXPECT_EQ(dumps[0]["frame"], 1) << "the frame that made it active";
    EXPECT_EQ(dumps[0]["scene"], "Load");
    EXPECT_EQ(dumps[1]["scene"], "Tutorial");
    EXPECT_EQ(dumps[1]["panels"]["plot"], true);
    EXPECT_EQ(dumps[2]["scene"], "Load");
    EXPECT_EQ(dumps[2]["frame"], 1);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "test.script:6: the scene \"Nowhere\" was not active within 60 s; the active one is \"Tutorial\"\n");
}

// A window as the script sees it: it steps the world it is shown, counts what it is asked, and
// closes after a number of frames as a player closing the window would.
struct FakeWindow : FramePlayer {
    // Set only between Attach and Detach. Frame and Screenshot use it without a check, so they may
    // be called only while a world is attached.
    World* shown = nullptr;
    // None of these counters is reset by Attach, so they add up over a restart, and closeAfter
    // counts the frames of all worlds together.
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
        // A refused frame is neither counted nor stepped, so frames stops exactly at closeAfter
        // however often it is asked again.
        if (frames >= closeAfter) return false;
        ++frames;
        shown->Step(seconds);
        return true;
    }
    bool Screenshot(const std::string& path, std::string&) override {
        // Keeps the path and the world's frame number instead of writing a file, so a test can
        // tell when the picture was taken.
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
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "test.script:2: " + why + "\n");
    EXPECT_EQ(run.out, "");
}

TEST(Script, InAWindowEveryFrameIsPlayedThereAndARestartShowsTheFreshWorld) {
    FakeWindow window;
    const ScriptRun run =
        RunScript("frames 10\nscreenshot shots/one.png\nrestart\nscreenshot two.png\n", {}, 3, false, &window);
    ASSERT_EQ(run.status, 0) << run.err;
    // One world is attached at the start and one by the restart. The second detach comes when the
    // session ends inside RunScript, so it is already counted here.
    EXPECT_EQ(window.attached, 2);
    EXPECT_EQ(window.detached, 2) << "each world leaves the window before it ends";
    ASSERT_EQ(window.pictures.size(), 2u);
    // Taking a picture plays no frame: the same frames as headless.
    const ScriptRun headless = RunScript("frames 10\ndump\n");
    // The picture is taken after the same 10 frames as this dump. If a screenshot or the window
    // played an extra frame, the two numbers would differ.
    const int headlessFrame = nlohmann::json::parse(headless.out)["frame"];
    EXPECT_EQ(window.pictures[0], "shots/one.png at frame " + std::to_string(headlessFrame));
    EXPECT_EQ(window.pictures[1].rfind("two.png at frame ", 0), 0u) << window.pictures[1];
}

TEST(Script, ClosingTheWindowEndsTheRunThere) {
    FakeWindow window;
    window.closeAfter = 1;  // while the game loads
    ScriptRun run = RunScript("dump\n", {}, 3, false, &window);
    EXPECT_EQ(run.status, 3) << "the game never reached its level";
    FakeWindow later;
    // Booting takes some frames; the window closes in the middle of the wait.
    const ScriptRun probe = RunScript("dump\n");
    // The frame number of a dump made right after booting tells how many frames the boot takes.
    // The later run has the same seed, so it boots in as many.
    const int booted = nlohmann::json::parse(probe.out)["frame"];
    // Of the 30 frames left after booting, "frames 20" uses 20 and the wait gets 10 before the
    // window closes, so the close falls inside a command and not between two.
    later.closeAfter = booted + 30;
    run = RunScript("frames 20\nwait 10\ndump\nscreenshot a.png\n", {}, 3, false, &later);
    // Closing the window during play is a normal end, not a failed line: status 0 and no message,
    // though the dump and the screenshot were never reached.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "") << "nothing after the window closed runs";
    EXPECT_EQ(later.frames, booted + 30);
    EXPECT_TRUE(later.pictures.empty());
}

}  // namespace
