// The input a session's game took, written down as a script: which event becomes which line,
// the frames between them, a resized screen, the header and the closing dump; coordinates read
// back as the very floats they were; and a recorded session replays to the same dump.

#include "app/driver/Inspect.h"
#include "app/driver/ScriptRecorder.h"
#include "app/driver/ScriptRunner.h"
#include "content/Scenes.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <functional>
#include <sstream>

namespace {

const std::string endedOn = "# the session ended on: ";

std::string Body(const std::string& text) {
    // The lines after the header (comments and the ad-close line).
    std::istringstream in(text);
    std::string body;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("# ", 0) != 0 && line != "ad-close player") body += line + "\n";
    return body;
}

}  // namespace

TEST(ScriptRecorder, EachInputBecomesItsLineWithTheFramesBetween) {
    World world{{.echoLog = false}};
    world.Get<Screen>().SetSize(720, 1280);
    std::ostringstream out;
    ScriptRecorder recorder(world, out, {"about the session"}, "TZ=UTC", "--seed 5");
    const struct {
        int framesBefore;             // stepped before the input
        PointerAction action;
        Vector2 at;
        int resizeTo = 0;             // a width to resize the screen to before the input; 0: none
        int pointer = 0;              // 0 the mouse; a finger's id is written before the action
    } inputs[] = {
        {1, PointerAction::Down, {10, 20}},
        {0, PointerAction::Move, {10.5f, 329.49152f}},
        {3, PointerAction::Up, {-1, 1e-7f}},
        {2, PointerAction::Cancel, {5, 5}, 1280},
        {0, PointerAction::Down, {1.0f / 3.0f, 1280}},
        {0, PointerAction::Down, {7, 8}, 0, 2},
        {0, PointerAction::Cancel, {}, 0, 2},
    };
    for (const auto& input : inputs) {
        for (int i = 0; i < input.framesBefore; ++i) world.Step(1.0 / 60.0);
        if (input.resizeTo) world.Get<Screen>().SetSize(input.resizeTo, 720);
        recorder.Observe(input.action, input.at, input.pointer);
    }
    world.Step(1.0 / 60.0);
    world.Step(1.0 / 60.0);
    recorder.End("{\"frame\":8}");
    // The replay's start plays the first frame, so the first input follows no frames.
    EXPECT_EQ(Body(out.str()), "pointer down 10 20\n"
                               "pointer move 10.5 329.49152\n"
                               "frames 3\n"
                               "pointer up -1 1e-07\n"
                               "frames 2\n"
                               "screen 1280 720\n"
                               "pointer cancel\n"
                               "pointer down 0.33333334 1280\n"
                               "pointer 2 down 7 8\n"
                               "pointer 2 cancel\n"
                               "frames 2\n"
                               "dump\n");
    const std::string text = out.str();
    EXPECT_EQ(text.substr(0, text.find("frames")), "# about the session\n"
                                                   "# Replay: TZ=UTC smashfield --headless --script-at-start --seed 5 "
                                                   "--window 720x1280 --script FILE\n"
                                                   "ad-close player\n"
                                                   "pointer down 10 20\n"
                                                   "pointer move 10.5 329.49152\n");
    EXPECT_NE(text.find("\n" + endedOn + "{\"frame\":8}\n"), std::string::npos) << text;
}

TEST(ScriptRecorder, CoordinatesReadBackAsTheSameFloats) {
    const float values[] = {0.0f, -0.0f, 1.0f / 3.0f, 329.49152f, 1e-7f, 16383.999f, 123456.79f, -2.5e-38f, 0.1f};
    for (const float value : values) {
        const std::string number = ScriptRecorder::Number(value);
        std::istringstream in("pointer move " + number + " " + number + "\n");
        std::vector<std::string> errors;
        const std::optional<Script> script = Script::Parse(in, "r.script", errors);
        ASSERT_TRUE(script) << number;
        const float read = script->commands.at(0).x;
        EXPECT_EQ(std::memcmp(&read, &value, sizeof value), 0) << number;
    }
}

// The input handed in between frames, as the desktop's window hands it in, is recorded; the
// replay from the first frame shows the same state.
TEST(ScriptRecorder, ARecordedSessionReplaysToTheSameDump) {
    const auto prepare = [](World& world) {
        PrepareContent(world);
        world.Get<Screen>().SetSize(720, 1280);
    };
    std::ostringstream recorded;
    std::string sessionDump;
    {
        GameSession session({.seed = 11, .echoLog = false}, prepare);
        ASSERT_TRUE(session.Start());
        ScriptRecorder recorder(session.world(), recorded, {}, "", "--seed 11");
        GameDriver& driver = session.driver();
        EventSystem& events = session.world().Get<EventSystem>();
        const auto input = [&](const std::function<void()>& give) {
            events.observer = &recorder;
            give();
            events.observer = nullptr;
        };
        while (session.world().ActiveSceneName() != Scenes::Game) driver.Frame();
        driver.Seconds(1);
        input([&] { ASSERT_TRUE(driver.Click("plot/Plot")); });
        driver.Seconds(2);
        for (int frame = 0; frame < 90; ++frame) {
            input([&] { driver.Joystick(Vector2(60, 30 - frame)); });
            driver.Frame();
        }
        input([&] { events.PointerCancel(); });
        driver.Frames(20);
        input([&] { driver.Joystick(Vector2(-50, 0)); });
        driver.Frames(40);
        input([&] { driver.Release(); });
        driver.Frames(7);
        // A window turned to landscape: the press lands where the control is laid out now.
        session.world().Get<Screen>().SetSize(1280, 720);
        driver.Seconds(3);
        input([&] { ASSERT_TRUE(driver.Click("SignBtnOnClick")); });
        driver.Seconds(1);
        input([&] { ASSERT_TRUE(driver.Click("Canvas/Set")); });
        driver.Seconds(1.2);
        recorder.End(Inspector(session.world()).Dump().dump());
        sessionDump = recorded.str().substr(recorded.str().find(endedOn) + endedOn.size());
    }
    std::istringstream in(recorded.str());
    std::vector<std::string> errors;
    const std::optional<Script> script = Script::Parse(in, "recorded.script", errors);
    ASSERT_TRUE(script) << errors.front();
    GameSession replay({.seed = 11, .echoLog = false}, prepare);
    ASSERT_TRUE(replay.Start());
    std::ostringstream out, err;
    ScriptRunner runner(replay, "recorded.script", out, err);
    ASSERT_EQ(runner.Run(*script), 0) << err.str();
    nlohmann::json a = nlohmann::json::parse(out.str()), b = nlohmann::json::parse(sessionDump);
    a.erase("log");
    b.erase("log");
    EXPECT_EQ(a, b);
    EXPECT_EQ(b["panels"]["plot"], false) << "the story was closed";
    EXPECT_EQ(b["panels"]["set"], true) << "the settings opened on the landscape screen";
    EXPECT_NE(recorded.str().find("\nscreen 1280 720\n"), std::string::npos);
    EXPECT_GT(b["frame"].get<int>(), 200);
}

// A session's shown ad waited for the player's press on its close control; its replay's does too.
TEST(ScriptRecorder, AdClosePlayerKeepsAShownAdUpUntilItsCloseControlIsPressed) {
    const struct {
        const char* who;
        bool signShown;               // the doubled claim waits for the ad's end
        int money;
    } cases[] = {{"self", false, 200}, {"player", true, 0}};
    for (const auto& c : cases) {
        GameSession session({.seed = 3, .echoLog = false}, [](World& world) {
            PrepareContent(world);
            world.Get<AdsSdk>().SetMode(AdsMode::Fill);
        });
        ASSERT_TRUE(session.Boot());
        std::istringstream in("ad-close " + std::string(c.who) +
                              "\nclick plot/Plot\nframes 300\nclick SignDoubleBtnOnClick\nwait 8\ndump\n");
        std::vector<std::string> errors;
        const std::optional<Script> script = Script::Parse(in, "ad.script", errors);
        ASSERT_TRUE(script) << errors.front();
        std::ostringstream out, err;
        ScriptRunner runner(session, "ad.script", out, err);
        ASSERT_EQ(runner.Run(*script), 0) << err.str();
        const nlohmann::json dump = nlohmann::json::parse(out.str());
        EXPECT_EQ(dump["panels"]["sign"], c.signShown) << c.who;
        EXPECT_EQ(dump["save"]["money"], c.money) << c.who;
    }
}
