/*
 * Checks how AnimatorControllerLoader handles bad controller data, both as text and as files.
 * Whatever is wrong, the caller gets a controller and never null: the loader logs the fault and
 * keeps the clips that are still usable, so an Animator given a broken file simply plays nothing.
 */
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerLoader.h"
#include "platform/scene/All.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

struct Case {
    const char* text;
    const char* message;                 // a fragment of the one error line
    size_t clips;                        // what survives
};

// How much survives depends on where the fault lies. A fault in the document as a whole leaves no
// clips, a faulty clip is dropped alone, and a faulty event costs only the event. The misspelt
// "lenght" drops clip B but keeps A, hence 1.
const Case cases[] = {
    {R"({"parameter": "P", "clips": [ {"code": 0, )", "not valid JSON", 0},
    {R"([1, 2])", "the top level is not an object", 0},
    {R"({"clips": []})", "\"parameter\" must name", 0},
    {R"({"parameter": "P", "clips": {}})", "\"clips\" must be a list", 0},
    {R"({"parameter": "P", "clips": [{"code": 0, "name": "A", "length": 0}]})", "clip 0 (code 0) needs a \"length\"", 0},
    {R"({"parameter": "P", "clips": [{"code": 0, "name": "A", "length": 1}, {"code": 1, "name": "B", "lenght": 1}]})",
     "clip 1 (code 1) needs a \"length\"", 1},
    {R"({"parameter": "P", "clips": [{"code": 0, "name": "A", "length": 1}, {"code": 0, "name": "B", "length": 1}]})",
     "clip 1 (code 0) repeats a code", 1},
    {R"({"parameter": "P", "clips": [{"code": 1.5, "name": "A", "length": 1}]})", "clip 0 has no 32-bit integer", 0},
    {R"({"parameter": "P", "clips": [{"code": 0, "name": "A", "length": 1, "loop": "yes"}]})",
     "\"loop\" that is not true or false", 0},
    {R"({"parameter": "P", "clips": [{"code": 0, "name": "A", "length": 1, "events": [{"time": 2, "function": "Tap"}]}]})",
     "clip 0 (code 0) 'A', event 0 needs a \"time\" from 0 to the clip's length 1 s; the event is left out", 1},
    {R"({"parameter": "P", "clips": [{"code": 0, "name": "A", "length": 1, "events": [{"time": 0.5}]}]})",
     "event 0 has no \"function\"", 1},
};

}  // namespace

TEST(AnimatorControllerLoaderTest, BadDataSaysWhatIsWrongAndKeepsTheRest) {
    for (const Case& c : cases) {
        // A fresh log for each row, so a message from one row cannot satisfy the check of another.
        Log log(nullptr);
        auto controller = AnimatorControllerLoader::Parse(c.text, "bad.json", log);
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->states.size(), c.clips) << c.text;
        EXPECT_TRUE(log.Contains("animation controller 'bad.json': ")) << c.text;
        EXPECT_TRUE(log.Contains(c.message)) << c.text << "\n  logged: " << (log.Lines().empty() ? "" : log.Lines()[0].text);
    }
}

TEST(AnimatorControllerLoaderTest, ABrokenFileGivesAnEmptyControllerThatPlaysNothing) {
    TempDir dir;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the Animator reads it.
    std::ofstream(dir.File("broken.json")) << R"({"parameter": "Player", "clips": [)";
    World world{{.echoLog = false}};
    world.Get<AnimationSystem>().contentRoot = dir.Str();
    GameObject* go = world.CreateGameObject("Player");
    auto* anim = go->AddComponent<Animator>();
    anim->controllerPath = "broken.json";
    anim->SetInteger("Player", 2);
    world.RunFor(1.0);

    EXPECT_TRUE(world.log.Contains("animation controller '" + dir.File("broken.json") + "': not valid JSON ("));
    EXPECT_TRUE(world.log.Contains("; it plays nothing"));
    ASSERT_NE(anim->controller(), nullptr);
    EXPECT_TRUE(anim->controller()->empty());
    // -1 stands for no clip playing, since 0 is a valid code.
    EXPECT_EQ(anim->clipCode(), -1);
    EXPECT_EQ(anim->clipName(), "");
    EXPECT_EQ(anim->GetInteger("Player"), 2) << "the parameter still holds what was written";

    // A missing file follows the same rule as a broken one: an empty controller and a logged
    // reason.
    anim->SetController(AnimatorControllerLoader::LoadFile(dir.File("missing.json"), world.log));
    world.Step(0.1);
    EXPECT_TRUE(world.log.Contains("missing.json': cannot open the file; it plays nothing"));
}
