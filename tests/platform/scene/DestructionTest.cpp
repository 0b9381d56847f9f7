/*
 * Follows objects and components from the call to Destroy until they are gone, and checks the
 * order of their hooks. Destroy and LoadScene only mark work that the end of the next Step carries
 * out, so the tests look both before and after that step. They hold on to objects through Ref,
 * which turns empty when its target dies, where a raw pointer would dangle. Recorders write their
 * hooks to a journal, and taking its lines also empties it.
 */
#include "tests/support/Recorder.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

TEST(Destruction, TakesEffectAtTheEndOfTheFrame) {
    Journal journal;
    World world{{.echoLog = false}};
    GameObject* parent = world.CreateGameObject("p");
    GameObject* child = world.CreateGameObject("c", parent->transform());
    for (auto [go, label] : {std::pair{parent, "p"}, std::pair{child, "c"}}) {
        auto* r = go->AddComponent<Recorder>();
        r->journal = &journal;
        r->label = label;
        // Keeps the per-frame hooks out of the journal, so the step that destroys the objects
        // shows only the teardown.
        r->recordFrames = false;
    }
    Ref<GameObject> parentRef = parent, childRef = child;
    Ref<Recorder> recorderRef = child->GetComponent<Recorder>();
    // Lets both recorders have their first frame, and the next line discards what that wrote.
    world.Step(0.016);
    journal.Take();

    world.Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    EXPECT_TRUE(parent->IsDoomed());
    world.Step(0.016);
    // Disabling runs from the parent down and destroying from the child up, so a parent's
    // OnDestroy comes after its child's.
    EXPECT_EQ(journal.Take(), (Lines{"p.OnDisable", "c.OnDisable", "c.OnDestroy", "p.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef) << "a reference to a destroyed component reads as none";
    EXPECT_EQ(recorderRef.Get(), nullptr);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(Destruction, OfOneComponentLeavesTheObject) {
    World world{{.echoLog = false}};
    GameObject* go = world.CreateGameObject("a");
    Ref<Recorder> r = go->AddComponent<Recorder>();
    world.Destroy(r.Get());
    // An object cannot be without its transform, so this request is refused with a log line and
    // the object lives on.
    world.Destroy(go->transform());
    EXPECT_TRUE(world.log.Contains("transform cannot be destroyed"));
    world.Step(0.016);
    EXPECT_FALSE(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(go->transform(), nullptr);
}

TEST(Destruction, DuringAHookIsDeferredAndChainsUntilNoneIsLeft) {
    struct Chain : ComponentOf<Chain> {
        Ref<GameObject> next;
        void OnDestroy() override {
            // Asks for another destruction while one is being carried out. The last object has no
            // next, which ends the chain.
            if (next) world().Destroy(next.Get());
        }
    };
    World world{{.echoLog = false}};
    GameObject* a = world.CreateGameObject("a");
    GameObject* b = world.CreateGameObject("b");
    GameObject* c = world.CreateGameObject("c");
    a->AddComponent<Chain>()->next = b;
    b->AddComponent<Chain>()->next = c;
    world.Destroy(a);
    // A single step has to clear the whole chain: a's hook dooms b, and b's hook dooms c, in the
    // same frame.
    world.Step(0.016);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(Destruction, ObjectsSurviveASceneChangeOnlyWhenKept) {
    World world{{.echoLog = false}};
    world.RegisterScene("Next", [](World& w) { w.CreateGameObject("fresh"); });
    Ref<GameObject> kept = world.CreateGameObject("kept");
    Ref<GameObject> dropped = world.CreateGameObject("dropped");
    // Must come before the load takes effect; the other object lacks this mark and goes with the
    // old scene.
    world.DontDestroyOnLoad(kept.Get());
    world.LoadScene("Next");
    EXPECT_TRUE(dropped) << "a load takes effect at the end of the frame";
    world.Step(0.016);
    EXPECT_EQ(world.ActiveSceneName(), "Next");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_NE(world.Find("fresh"), nullptr);

    world.LoadScene("Missing");
    world.Step(0.016);
    EXPECT_TRUE(world.log.Contains("no scene named 'Missing'"));
    EXPECT_NE(world.Find("fresh"), nullptr) << "an unknown scene changes nothing";
}

TEST(Destruction, WorldTeardownCallsEveryHook) {
    Journal journal;
    {
        // The inner scope destroys the world before the journal is read, while the journal itself
        // is still alive.
        World world{{.echoLog = false}};
        auto* r = world.CreateGameObject("a")->AddComponent<Recorder>();
        r->journal = &journal;
        r->label = "a";
    }
    // No frame was run, so there is no Start, and Awake and OnEnable had passed before the journal
    // was set.
    EXPECT_EQ(journal.Take(), (Lines{"a.OnDisable", "a.OnDestroy"}));
}
