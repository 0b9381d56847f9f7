/*
 * Drives animators through a stepped world and checks which clip plays, how far it has got and
 * when its events fire. A test writes an integer parameter, the animation system picks the clip
 * with that code during the next step, and the clip's events call methods by name on the same
 * object, where Receiver notes them with the game time. Controllers come from the game's content
 * directory or from JSON text in the test. The later tests cover animators that sleep until an
 * event or a write needs them, and the order in which one update reaches them.
 */
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerLoader.h"
#include "platform/scene/All.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Starts from the directory of this source and climbs three levels, so the content directory is
// found beside the tests one. A relative __FILE__ would make it depend on the working directory.
const std::string contentDir = (std::filesystem::path(__FILE__).parent_path() / "../../../content").string();

// Writes each event it receives with the game time of the frame.
struct Receiver : ComponentOf<Receiver> {
    struct Heard {
        std::string what;
        float at;
    };
    std::vector<Heard> heard;
    // Makes Tap deactivate its own object while the frame's events are still being sent.
    bool hideOnTap = false;

    void Tap() {
        Note("Tap");
        if (hideOnTap) gameObject()->SetActive(false);
    }
    void Bullet() { Note("Bullet"); }
    void Hide() { Note("Hide"); }
    void Recover() { Note("Recover"); }
    void A() { Note("A"); }
    void B() { Note("B"); }
    int Count(const std::string& what) const {
        int n = 0;
        for (const Heard& h : heard) n += h.what == what;
        return n;
    }

    // Clip events give their function as text; this list ties those names to the methods.
    MESSAGES(Receiver, Tap, Bullet, Hide, Recover, A, B)

private:
    void Note(const char* what) { heard.push_back({what, world().time.time()}); }
};

// The hero's physics step writes run, then melee attack, in the same step.
struct MoveThenMelee : ComponentOf<MoveThenMelee> {
    // Both writes land before the animators look at the parameter, so just the last one, 2, may
    // choose the clip. An animator acting on each write would restart the attack in every step.
    void FixedUpdate() override {
        Animator* anim = GetComponent<Animator>();
        anim->SetInteger("Player", 1);
        anim->SetInteger("Player", 2);
    }
};

// Members are built in this order: the world first, then the hero and its components inside it.
// The content root is set in the constructor, before a test can load a controller. The hero's
// animator has no controller until a test gives it one.
struct AnimatorTest : ::testing::Test {
    World world{{.echoLog = false}};
    GameObject* hero = world.CreateGameObject("Player");
    Receiver* receiver = hero->AddComponent<Receiver>();
    Animator* anim = hero->AddComponent<Animator>();

    AnimatorTest() { world.Get<AnimationSystem>().contentRoot = contentDir; }

    // Problems found in the text go to the world's log under the name "test".
    std::shared_ptr<const AnimatorController> Parse(const std::string& text) {
        return AnimatorControllerLoader::Parse(text, "test", world.log);
    }
};

constexpr double frame = 1.0 / 60;

}  // namespace

TEST_F(AnimatorTest, WritesWithinAFrameRestartNothingAndTheAttackBlowsEverySixTenths) {
    anim->controllerPath = "anim/player.json";
    hero->AddComponent<MoveThenMelee>();
    world.RunFor(0.05);
    ASSERT_EQ(anim->clipName(), "Attack");
    // clipTime keeps counting over the loops, so game time minus clipTime stays the same for as
    // long as the clip is not restarted.
    const float attackStart = world.time.time() - anim->clipTime();

    world.RunFor(0.5);
    anim->SetInteger("Player", 2);  // the value already playing
    world.RunFor(1.8);
    EXPECT_EQ(anim->clipCode(), 2);
    EXPECT_NEAR(world.time.time() - anim->clipTime(), attackStart, 1e-4)
        << "the run written first in every step never restarted the attack";
    ASSERT_EQ(receiver->Count("Tap"), 4);  // 0.3, 0.9, 1.5 and 2.1 s into the attack
    EXPECT_NEAR(receiver->heard[0].at - attackStart, 0.3, frame);
    // The assertion above leaves four entries, so the first has been read safely and each later
    // one has a predecessor.
    for (size_t i = 1; i < receiver->heard.size(); ++i)
        EXPECT_NEAR(receiver->heard[i].at - receiver->heard[i - 1].at, 0.6, frame);
}

TEST_F(AnimatorTest, AClipSwitchRestartsFromZeroAndTheFirstValueStartsItsClip) {
    anim->controllerPath = "anim/player.json";
    world.RunFor(0.5);
    EXPECT_EQ(anim->clipName(), "Idle");
    anim->SetInteger("Player", 6);
    // The one step both switches the clip and advances it, hence 0.1 and not 0 afterwards.
    world.Step(0.1);
    EXPECT_EQ(anim->clipName(), "Shoot");
    EXPECT_NEAR(anim->clipTime(), 0.1, 1e-6);
    world.RunFor(1.0);
    EXPECT_EQ(receiver->Count("Bullet"), 2);  // 0.2 and 0.7 s into the clip
    // One step in another clip is enough to make the return to 6 a fresh start. Had the old time
    // of 1.1 s been kept, the next shot would have come at a different moment.
    anim->SetInteger("Player", 1);
    world.Step(0.1);
    anim->SetInteger("Player", 6);
    world.RunFor(0.15);
    EXPECT_EQ(receiver->Count("Bullet"), 2) << "the shot clip started over; its first shot is 0.2 s in";
    world.RunFor(0.1);
    EXPECT_EQ(receiver->Count("Bullet"), 3);
}

TEST_F(AnimatorTest, EventsFireWhenTheClipReachesThemEveryLoop) {
    // The first clip lists its events out of time order on purpose: the one at 0 must still fire
    // before the one at 0.5.
    anim->SetController(Parse(R"({"parameter": "P", "clips": [
        {"code": 0, "name": "Loop", "length": 1.0, "loop": true,
         "events": [{"time": 0.5, "function": "B"}, {"time": 0, "function": "A"}]},
        {"code": 1, "name": "Once", "length": 0.3, "events": [{"time": 0.3, "function": "B"}]},
        {"code": 2, "name": "Short", "length": 0.1, "loop": true, "events": [{"time": 0.05, "function": "A"}]}]})"));
    // Steps of 0.1 s. The event at time 0 is heard in the first step, whose time is 0.1, and on
    // later loops in the step that reaches 1.0 or 2.0. The run ends 0.05 s into the third loop.
    world.RunFor(2.05, 0.1);
    std::vector<std::string> order;
    for (const auto& h : receiver->heard) order.push_back(h.what + "@" + std::to_string(std::lround(h.at * 10)));
    EXPECT_EQ(order, (std::vector<std::string>{"A@1", "B@5", "A@10", "B@15", "A@20"}));
    EXPECT_NEAR(anim->normalizedTime(), 0.05, 1e-4);

    receiver->heard.clear();
    anim->SetInteger("P", 1);
    world.RunFor(1.0, 0.1);
    EXPECT_EQ(receiver->Count("B"), 1) << "a clip that does not loop fires its end once";
    EXPECT_EQ(anim->clipName(), "Once");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1) << "and holds its last frame";

    receiver->heard.clear();
    anim->SetInteger("P", 2);
    // One step of 0.3 s covers three loops of 0.1 s, with the event due at 0.05, 0.15 and 0.25 s.
    world.Step(0.3);
    EXPECT_EQ(receiver->Count("A"), 3) << "a long frame over several loops fires each loop's event";
}

// An animator looks for events only when its clip reaches the next one; whatever moves the clip
// otherwise (a switch, a new controller, a pause while hidden) must not make it miss one.
TEST_F(AnimatorTest, EventsAfterASwitchAPauseOrANewControllerFireOnTime) {
    const auto loop = Parse(R"({"parameter": "P", "clips": [
        {"code": 0, "name": "Loop", "length": 1.0, "loop": true, "events": [{"time": 0.5, "function": "A"}]},
        {"code": 1, "name": "Early", "length": 1.0, "loop": true, "events": [{"time": 0.2, "function": "B"}]}]})");
    anim->SetController(loop);
    // Gives the events heard so far as name and time in tenths of a second, rounded, so 0.5 s
    // reads as A@5 and float noise does not matter.
    auto at = [&] {
        std::vector<std::string> order;
        for (const auto& h : receiver->heard) order.push_back(h.what + "@" + std::to_string(std::lround(h.at * 10)));
        return order;
    };
    world.RunFor(0.7, 0.1);                 // A at 0.5; the next A is 1.5
    anim->SetInteger("P", 1);
    world.RunFor(0.5, 0.1);                 // Early from the step ending 0.7: B at 0.9
    anim->SetController(loop);              // from 1.2, parameter 1 still: B at 1.4
    world.RunFor(0.3, 0.1);
    hero->SetActive(false);                 // 0.3 into its loop: the clip waits
    world.RunFor(1.0, 0.1);
    hero->SetActive(true);                  // from 2.5: the next B is 0.9 on, at 3.4
    world.RunFor(1.0, 0.1);
    // An event time left over from the first clip would add A@15, and a clip that went on while
    // hidden would put its last B elsewhere than at 3.4 s.
    EXPECT_EQ(at(), (std::vector<std::string>{"A@5", "B@9", "B@14", "B@34"}));
}

// A parameter written by its place is the parameter written by its name.
TEST_F(AnimatorTest, AParameterWrittenByItsPlaceDrivesTheClipAsByItsName) {
    anim->controllerPath = "anim/player.json";
    // Taken before the first frame and used after it, so a place must stay valid once the clips
    // are running, and also after another name is added below.
    const int place = anim->ParameterPlace("Player");
    EXPECT_EQ(anim->ParameterPlace("Player"), place) << "one place a name";
    world.RunFor(0.5);
    EXPECT_EQ(anim->clipName(), "Idle");
    anim->SetIntegerAt(place, 6);
    EXPECT_EQ(anim->GetInteger("Player"), 6);
    world.Step(0.1);
    EXPECT_EQ(anim->clipName(), "Shoot");
    anim->SetInteger("Other", 3);  // a name the controller lacks comes after, and moves nothing
    anim->SetIntegerAt(place, 1);
    world.Step(0.1);
    EXPECT_EQ(anim->GetInteger("Other"), 3);
    EXPECT_EQ(anim->clipCode(), 1);
}

TEST_F(AnimatorTest, TimeScaleDrivesTheClips) {
    // Each scale gets a world of its own, so the clock, the clip and the events heard start from
    // zero.
    for (float scale : {0.0f, 1.0f, 1.5f}) {
        World w{{.echoLog = false}};
        w.Get<AnimationSystem>().contentRoot = contentDir;
        GameObject* go = w.CreateGameObject("Player");
        auto* heard = go->AddComponent<Receiver>();
        auto* a = go->AddComponent<Animator>();
        a->controllerPath = "anim/player.json";
        a->SetInteger("Player", 2);
        w.time.timeScale = scale;
        w.RunFor(2.9);  // game time 0, 2.9 and 4.35 s: blows at 0.3 + 0.6 k
        // Blows come at 0.3 s and every 0.6 s after. In 2.9 s the last is at 2.7, the fifth; in
        // 4.35 s it is at 3.9, the seventh, as the next would be at 4.5.
        const int expected = scale == 0 ? 0 : scale == 1 ? 5 : 7;
        EXPECT_EQ(heard->Count("Tap"), expected) << "time scale " << scale;
        EXPECT_EQ(a->clipCode(), 2) << "the switch itself happens at any time scale";
        EXPECT_NEAR(a->clipTime(), 2.9 * scale, 1e-3);
    }
}

TEST_F(AnimatorTest, AHandlerThatHidesTheObjectStopsTheRestOfTheFrame) {
    receiver->hideOnTap = true;
    // Two events share the moment 0.1, and Tap, listed first, hides the object. B is then due in
    // the same step but must not be sent.
    anim->SetController(Parse(R"({"parameter": "P", "clips": [{"code": 0, "name": "Two", "length": 1,
        "events": [{"time": 0.1, "function": "Tap"}, {"time": 0.1, "function": "B"}]}]})"));
    world.Step(0.2);
    EXPECT_EQ(receiver->Count("Tap"), 1);
    EXPECT_EQ(receiver->Count("B"), 0);
    // A hidden object's animator leaves the system, so none is counted.
    EXPECT_EQ(world.Get<AnimationSystem>().AnimatorCount(), 0u);
    hero->SetActive(true);
    // The clip resumes at the 0.2 s where it was hidden and reaches 0.4 s. B's moment lies behind
    // it, and the clip does not loop, so B is lost.
    world.Step(0.2);
    EXPECT_EQ(receiver->Count("B"), 0) << "shown again, the clip goes on past the moment";
    EXPECT_NEAR(anim->clipTime(), 0.4, 1e-6);
}

TEST_F(AnimatorTest, AValueWithoutAClipKeepsTheCurrentClipAndWarnsOnce) {
    anim->controllerPath = "anim/player.json";
    anim->SetInteger("Player", 1);
    world.Step(0.1);
    anim->SetInteger("Player", 9);
    world.RunFor(0.5);
    EXPECT_EQ(anim->clipName(), "Run");
    // 0.1 s before the unknown value and 0.5 s after it: the run clip went on without a restart.
    EXPECT_NEAR(anim->clipTime(), 0.6, 1e-4);
    int warnings = 0;
    // Counts matching lines, since a warning repeated in each frame would pass a mere search for
    // the text.
    for (const LogLine& line : world.log.Lines()) warnings += line.text.find("Player = 9") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    anim->SetInteger("Speed", 3);
    EXPECT_TRUE(world.log.Contains("has no parameter 'Speed'"));
    // The written value is kept even though no clip answers to it; a name that was not written
    // reads as 0.
    EXPECT_EQ(anim->GetInteger("Player"), 9);
    EXPECT_EQ(anim->GetInteger("Nothing"), 0);
}

TEST_F(AnimatorTest, ACopyPlaysTheSameControllerFromItsOwnStart) {
    anim->controllerPath = "anim/ordinary.json";
    anim->SetInteger("Ordinary", 2);
    world.RunFor(0.5);
    GameObject* copy = world.Instantiate(*hero);
    world.Step(0.1);
    Animator* copied = copy->GetComponent<Animator>();
    // The same pointer: the copy shares the loaded controller. It also takes over the parameter,
    // so it plays the same clip, but its time starts from zero: 0.1 s here, not 0.6.
    EXPECT_EQ(copied->controller(), anim->controller());
    EXPECT_EQ(copied->clipName(), "KnockedDown");
    EXPECT_NEAR(copied->clipTime(), 0.1, 1e-6);
}

// Bystanders return to normal from their hit reaction; police shoot from their aiming clip.
TEST_F(AnimatorTest, TheCharactersClipsCallTheirMethods) {
    anim->controllerPath = "anim/ordinary.json";
    anim->SetInteger("Ordinary", 1);
    world.RunFor(1.0);
    EXPECT_EQ(receiver->Count("Recover"), 1);

    GameObject* police = world.CreateGameObject("Police");
    auto* policeHeard = police->AddComponent<Receiver>();
    auto* policeAnim = police->AddComponent<Animator>();
    policeAnim->controllerPath = "anim/police.json";
    // The same parameter and code as above lead to another clip, because the controller decides
    // what a code means.
    policeAnim->SetInteger("Ordinary", 1);
    world.RunFor(3.0);
    EXPECT_EQ(policeHeard->Count("Bullet"), 3);
    EXPECT_EQ(policeHeard->Count("Recover"), 0);
}

TEST_F(AnimatorTest, TheGamesControllersLoadCleanAndCoverEveryCode) {
    struct Case {
        const char* file;
        const char* parameter;
        std::vector<int> codes;
    };
    for (const Case& c : {Case{"anim/player.json", "Player", {0, 1, 2, 3, 4, 5, 6}},
                          Case{"anim/ordinary.json", "Ordinary", {0, 1, 2}},
                          Case{"anim/police.json", "Ordinary", {0, 1, 2}}}) {
        auto controller = world.Get<AnimationSystem>().Controller(c.file);
        EXPECT_EQ(controller->parameter, c.parameter) << c.file;
        // Equal sizes, and each distinct code found below, together mean that the controller has
        // no state beyond those listed.
        ASSERT_EQ(controller->states.size(), c.codes.size()) << c.file;
        for (int code : c.codes) EXPECT_GE(controller->IndexOf(code), 0) << c.file << " code " << code;
    }
    // The message is evaluated only when the check fails, that is, when there is a first line to
    // show.
    EXPECT_TRUE(world.log.Lines().empty()) << world.log.Lines().front().text;
    EXPECT_EQ(world.Get<AnimationSystem>().Controller("anim/player.json"),
              world.Get<AnimationSystem>().Controller("anim/player.json"))
        << "loaded once";
}

namespace {

// Its clip's event writes the parameter of two other animators.
struct Poker : ComponentOf<Poker> {
    // Plain pointers: the targets must still exist when the event fires.
    std::vector<Animator*> targets;
    void Poke() {
        for (Animator* target : targets) target->SetInteger("Ordinary", 1);
    }
    MESSAGES(Poker, Poke)
};

}  // namespace

// An animator that only plays on leaves the walk; whatever reads it sees the time it would have
// reached, and a write, a due event or a pause brings it back on time.
TEST_F(AnimatorTest, AnAnimatorThatOnlyPlaysOnSleepsAndReadsAsIfAdvancedEveryFrame) {
    AnimationSystem& system = world.Get<AnimationSystem>();
    anim->controllerPath = "anim/ordinary.json";
    world.RunFor(0.5, 0.1);
    // Asleep does not mean stopped: the reads that follow must work out the time that has passed
    // since the last update.
    EXPECT_EQ(system.AwakeCount(), 0u) << "the looping clip needs no update";
    EXPECT_EQ(anim->clipName(), "Normal");
    EXPECT_NEAR(anim->clipTime(), 0.5, 1e-6);
    world.RunFor(2.0, 0.1);
    EXPECT_NEAR(anim->clipTime(), 2.5, 1e-6);
    EXPECT_NEAR(anim->normalizedTime(), 0.25, 1e-4);

    hero->SetActive(false);
    world.RunFor(1.0, 0.1);
    hero->SetActive(true);
    EXPECT_NEAR(anim->clipTime(), 2.5, 1e-6) << "a hidden clip waits";
    world.Step(0.1);
    EXPECT_NEAR(anim->clipTime(), 2.6, 1e-6);

    // Writing the value already in place changes nothing, so it must not wake the animator, while
    // a new speed must.
    anim->SetInteger("Ordinary", 0);  // the value playing
    EXPECT_EQ(system.AwakeCount(), 0u);
    anim->SetSpeed(2);
    EXPECT_EQ(system.AwakeCount(), 1u);
    // 2.6 s plus one step of 0.1 s at double speed gives 2.8 s. The time slept before the change
    // still counts at the old speed.
    world.Step(0.1);
    EXPECT_NEAR(anim->clipTime(), 2.8, 1e-6) << "a new speed counts from its next update";
    anim->SetSpeed(1);
    world.Step(0.1);

    anim->SetInteger("Ordinary", 1);
    EXPECT_EQ(system.AwakeCount(), 1u);
    world.Step(0.1);
    EXPECT_EQ(anim->clipName(), "HitReaction");
    // Brings the clip to 0.4 s, just short of its event at 0.45 s; the single step after it
    // reaches 0.5 s and has to wake the animator for it.
    world.RunFor(0.3, 0.1);
    EXPECT_EQ(system.AwakeCount(), 0u) << "asleep until its event";
    EXPECT_EQ(receiver->Count("Recover"), 0);
    world.Step(0.1);
    ASSERT_EQ(receiver->Count("Recover"), 1) << "the event 0.45 s in fires in the step reaching it";
    // Well past the end of the clip, which does not loop, so the event must not come again.
    world.RunFor(1.0, 0.1);
    EXPECT_EQ(receiver->Count("Recover"), 1);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1) << "the clip holds its end";
}

// A write from an event reaches an animator later in the walk the same frame, and one earlier
// in it the next, asleep or not.
TEST_F(AnimatorTest, AWriteFromAnEventReachesSleepersInTheWalksOrder) {
    auto character = [&](const char* name) {
        Animator* a = world.CreateGameObject(name)->AddComponent<Animator>();
        a->controllerPath = "anim/ordinary.json";
        return a;
    };
    // The order of creation matters: the walk visits Before, then Caller, then After.
    Animator* before = character("Before");
    Animator* caller = world.CreateGameObject("Caller")->AddComponent<Animator>();
    caller->SetController(Parse(R"({"parameter": "P", "clips": [
        {"code": 0, "name": "Wait", "length": 0.35, "events": [{"time": 0.35, "function": "Poke"}]}]})"));
    Poker* poker = caller->gameObject()->AddComponent<Poker>();
    Animator* after = character("After");
    poker->targets = {before, after};
    world.RunFor(0.3, 0.1);
    EXPECT_EQ(world.Get<AnimationSystem>().AwakeCount(), 1u) << "the hero's empty animator alone stays in the walk";
    // Time goes from 0.3 to 0.4 s, passing the event at 0.35. After has not been visited yet, so
    // it switches and advances by 0.1 s in this step. Before has already been visited and stays in
    // its old clip until the next step, which leaves it 0.1 s behind.
    world.Step(0.1);  // reaches the event
    EXPECT_EQ(after->clipName(), "HitReaction");
    EXPECT_NEAR(after->clipTime(), 0.1, 1e-6);
    EXPECT_EQ(before->clipName(), "Normal");
    EXPECT_NEAR(before->clipTime(), 0.4, 1e-6);
    world.Step(0.1);
    EXPECT_EQ(before->clipName(), "HitReaction");
    EXPECT_NEAR(before->clipTime(), 0.1, 1e-6);
    EXPECT_NEAR(after->clipTime(), 0.2, 1e-6);
}
