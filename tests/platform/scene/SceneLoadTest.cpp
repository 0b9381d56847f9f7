/*
 * Steps a World frame by frame through a background scene load and checks how far it has got, when
 * the new scene takes over, and what happens when another load cuts in. The fixture registers a
 * scene as weighted steps, each making one object whose recorder writes lifecycle calls to a
 * shared journal, so an empty journal shows that nothing has woken. Tests start the load, hold or
 * allow activation through the SceneLoad handle, then step frames, because building and switching
 * both happen inside World::Step.
 */
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/All.h"
#include "tests/support/Recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Lets the switch-over happen from inside a frame, as a loading screen's routine does.
class Allower : public ComponentOf<Allower> {
public:
    SceneLoad load;
    bool allowNow = false;

protected:
    void Update() override {
        if (allowNow) load.SetAllowSceneActivation(true);
    }
};

struct SceneLoadTest : ::testing::Test {
    Journal journal;                          // outlives the world, whose teardown still writes to it
    World world{{.echoLog = false}};

    // A scene of steps of the given weights; step i makes the object "n<i>" with a recorder and a collider.
    void RegisterNext(std::vector<int> weights, int slice) {
        // The builder runs in later frames, after RegisterNext has returned, so it holds its own
        // copies of weights and slice.
        world.RegisterSceneSteps("Next", [this, weights, slice](World&, SceneBuild& build) {
            build.slice = slice;
            for (size_t i = 0; i < weights.size(); ++i)
                build.Then(
                    [this, i](World& w) {
                        GameObject* go = w.CreateGameObject("n" + std::to_string(i));
                        auto* r = go->AddComponent<Recorder>();
                        r->journal = &journal;
                        r->label = go->name;
                        // Keeps per-frame entries out of the journal, so the tests can compare it
                        // with exact lists of Awake, OnEnable and Start.
                        r->recordFrames = false;
                        go->AddComponent<SphereCollider>()->SetRadius(1);
                    },
                    weights[i]);
        });
    }
    Recorder* Record(GameObject* go) {
        auto* r = go->AddComponent<Recorder>();
        r->journal = &journal;
        r->label = go->name;
        r->recordFrames = false;
        return r;
    }
    void Frame() { world.Step(1.0 / 60.0); }
};

TEST_F(SceneLoadTest, ProgressIsTheWeightDoneAndAHeavyStepRunsAlone) {
    // The slice is the weight one frame takes on. 1 + 6 would exceed 4, so the 6 waits for the
    // second frame and runs there although it is over the slice by itself; 1 + 1 + 2 then fills
    // the third exactly.
    RegisterNext({1, 6, 1, 1, 2}, 4);
    SceneLoad load = world.LoadSceneAsync("Next");
    load.SetAllowSceneActivation(false);
    EXPECT_EQ(load.progress(), 0.0f) << "nothing is built before the end of a frame";
    // Weight 11: {1} | {6} alone | {1, 1, 2} | built, held.
    const float expected[] = {0.9f * 1 / 11, 0.9f * 7 / 11, SceneLoad::builtProgress, SceneLoad::builtProgress};
    for (float progress : expected) {
        Frame();
        EXPECT_FLOAT_EQ(load.progress(), progress);
        EXPECT_FALSE(load.isDone());
    }
    // EXPECT_FLOAT_EQ above tolerates a tiny rounding error and this does not, so a routine may
    // wait for progress to equal 0.9f.
    EXPECT_EQ(load.progress(), 0.9f) << "exactly, once built";
    EXPECT_EQ(world.ActiveSceneName(), "Untitled");
}

TEST_F(SceneLoadTest, TheBuiltSceneSleepsUntilItSwitchesInAFrameAfterItIsAllowed) {
    GameObject* kept = world.CreateGameObject("kept");
    Record(kept);
    world.DontDestroyOnLoad(kept);
    // A Ref, not a plain pointer, so the test can still ask whether the object exists after its
    // scene has been replaced.
    Ref<GameObject> old = world.CreateGameObject("old");
    auto* allower = old->AddComponent<Allower>();
    Frame();
    // Throws away what "kept" wrote while waking, so later entries can come only from the new
    // scene.
    journal.Take();

    RegisterNext({1, 1, 1}, 2);
    allower->load = world.LoadSceneAsync("Next");
    allower->load.SetAllowSceneActivation(false);
    // Three steps at a slice of 2 are built after two frames; the remaining frames show that
    // waiting longer changes nothing.
    for (int i = 0; i < 5; ++i) Frame();
    // The allower is destroyed along with the old scene, so the test needs its own copy of the
    // handle to query the load afterwards.
    const SceneLoad load = allower->load;
    EXPECT_EQ(load.progress(), 0.9f);
    EXPECT_FALSE(load.isDone()) << "held back, a built scene never finishes";
    EXPECT_TRUE(journal.Take().empty()) << "dormant: no Awake, OnEnable or Start";
    EXPECT_EQ(world.Find("n0"), nullptr);
    EXPECT_TRUE(world.Get<PhysicsWorld>().OverlapSphere(Vector3(0), 5).empty()) << "its colliders are not in the world";
    EXPECT_EQ(world.ActiveSceneName(), "Untitled");

    allower->allowNow = true;
    Frame();
    EXPECT_FALSE(load.isDone()) << "not in the frame that allowed it";
    EXPECT_TRUE(old);
    Frame();
    EXPECT_TRUE(load.isDone());
    EXPECT_EQ(load.progress(), 1.0f);
    EXPECT_EQ(world.ActiveSceneName(), "Next");
    EXPECT_FALSE(old) << "the scene it replaced is gone";
    EXPECT_EQ(world.Find("kept"), kept) << "survivors stay";
    EXPECT_EQ(journal.Take(), (Lines{"n0.Awake", "n0.OnEnable", "n1.Awake", "n1.OnEnable", "n2.Awake", "n2.OnEnable"}));
    // Awake and OnEnable ran in the frame of the switch; Start follows one frame later.
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"n0.Start", "n1.Start", "n2.Start"}));
    EXPECT_EQ(world.Get<PhysicsWorld>().OverlapSphere(Vector3(0), 5).size(), 3u);
}

TEST_F(SceneLoadTest, AnAllowedLoadSwitchesWhenBuiltAndPlainBuildersLoadInOneStep) {
    world.RegisterScene("Plain", [](World& w) { w.CreateGameObject("plain"); });
    // Activation is allowed by default and a plain builder counts as one step, so a single frame
    // both builds the scene and switches to it.
    SceneLoad load = world.LoadSceneAsync("Plain");
    EXPECT_TRUE(load.allowSceneActivation());
    Frame();
    EXPECT_TRUE(load.isDone());
    EXPECT_EQ(world.ActiveSceneName(), "Plain");
    EXPECT_NE(world.Find("plain"), nullptr);

    EXPECT_FALSE(world.LoadSceneAsync("Missing"));
    EXPECT_TRUE(world.log.Contains("no scene named 'Missing'"));
}

TEST_F(SceneLoadTest, ALoadAtOnceGivesUpTheBackgroundLoad) {
    RegisterNext({1, 1, 1, 1}, 1);
    world.RegisterScene("Plain", [](World& w) { w.CreateGameObject("plain"); });
    SceneLoad load = world.LoadSceneAsync("Next");
    load.SetAllowSceneActivation(false);
    Frame();
    // One step fits in a slice of 1, so this count includes just "n0". Destroying it and making
    // "plain" gives the same total again.
    const size_t built = world.ObjectCount();
    world.LoadScene("Plain");
    Frame();
    EXPECT_EQ(world.ActiveSceneName(), "Plain");
    EXPECT_EQ(world.ObjectCount(), built) << "the half-built scene is destroyed, the plain one made";
    EXPECT_TRUE(world.log.Contains("scene 'Next' was still loading; 'Plain' replaces it"));
    EXPECT_FALSE(load.isDone());
    // The old handle is still usable, but allowing a load that was given up must not bring its
    // scene back.
    load.SetAllowSceneActivation(true);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(world.ActiveSceneName(), "Plain");
    EXPECT_TRUE(journal.Take().empty()) << "nothing of the given-up scene ever woke";
}

}  // namespace
