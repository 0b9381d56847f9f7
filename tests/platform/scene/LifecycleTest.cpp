#include "tests/support/Recorder.h"

#include <gtest/gtest.h>

using Lines = std::vector<std::string>;

namespace {

struct LifecycleTest : ::testing::Test {
    Journal journal;  // outlives the world, whose teardown still writes to it
    World world{{.echoLog = false}};

    Recorder* Add(GameObject* go, const char* label, bool frames = true) {
        // The journal is set after AddComponent: Awake and OnEnable of an active object run inside it.
        auto* r = go->AddComponent<Recorder>();
        r->journal = &journal;
        r->label = label;
        r->recordFrames = frames;
        return r;
    }
};

}  // namespace

TEST_F(LifecycleTest, FirstFrameComesBeforeTheFirstUpdateAndPhysicsStep) {
    GameObject* go = world.CreateGameObject("a");
    // Deactivated before the recorder is added, so Awake and OnEnable wait until the journal is in
    // place and can be seen.
    go->SetActive(false);
    Add(go, "a");
    EXPECT_TRUE(journal.Take().empty()) << "nothing runs on an inactive object";
    go->SetActive(true);
    EXPECT_EQ(journal.Take(), (Lines{"a.Awake", "a.OnEnable"}));
    world.Step(0.02);
    EXPECT_EQ(journal.Take(), (Lines{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    world.Step(0.01);  // half a physics step: none due
    EXPECT_EQ(journal.Take(), (Lines{"a.Update", "a.LateUpdate"}));
    world.Step(0.03);  // 0.06 s in all: two more steps due
    EXPECT_EQ(journal.Take(), (Lines{"a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DisableAndEnableCallTheirHooksAndStartRunsOnce) {
    GameObject* go = world.CreateGameObject("a");
    Recorder* r = Add(go, "a", false);
    world.Step(0.016);
    // Discards the Start of the first frame; if it ran again later, it would show up in the final
    // comparison.
    journal.Take();
    r->SetEnabled(false);
    // Disabling what is already disabled must not call OnDisable again.
    r->SetEnabled(false);
    world.Step(0.016);
    r->SetEnabled(true);
    world.Step(0.016);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(journal.Take(), (Lines{"a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentDisabledBeforeItsFirstFrameStartsWhenEnabled) {
    GameObject* go = world.CreateGameObject("a");
    Recorder* r = Add(go, "a", false);
    // OnDisable runs although Start never has. Start stays pending through the disabled frame and
    // comes after the next OnEnable.
    r->SetEnabled(false);
    world.Step(0.016);
    EXPECT_EQ(journal.Take(), (Lines{"a.OnDisable"}));
    r->SetEnabled(true);
    world.Step(0.016);
    EXPECT_EQ(journal.Take(), (Lines{"a.OnEnable", "a.Start"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtree) {
    GameObject* parent = world.CreateGameObject("p");
    GameObject* child = world.CreateGameObject("c", parent->transform());
    Add(parent, "p", false);
    Add(child, "c", false);
    journal.Take();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(journal.Take(), (Lines{"p.OnDisable", "c.OnDisable"}));
    // The child is already inactive through its parent, so this writes no second OnDisable; it
    // only keeps the child hidden when the parent returns.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(journal.Take(), (Lines{"p.OnEnable"})) << "a child hidden on its own stays hidden";
}

TEST_F(LifecycleTest, ComponentMadeDuringUpdateStartsNextFrameBeforeItsUpdate) {
    struct Spawner : ComponentOf<Spawner> {
        Journal* journal = nullptr;
        bool done = false;
        void Update() override {
            // Without this guard the second frame would create another object.
            if (done) return;
            done = true;
            auto* r = world().CreateGameObject("late")->AddComponent<Recorder>();
            // Set after AddComponent, so the new recorder's Awake and OnEnable leave no lines.
            r->journal = journal;
            r->label = "late";
        }
    };
    world.CreateGameObject("s")->AddComponent<Spawner>()->journal = &journal;
    world.Step(0.016);
    // The new component gets no frame hook at all in the frame that made it, not even the
    // LateUpdate still to come.
    EXPECT_TRUE(journal.Take().empty());
    world.Step(0.016);  // 0.032 s in all: the first physics step falls in this frame
    EXPECT_EQ(journal.Take(), (Lines{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

namespace {

// Frame hooks written in some classes only, one of them inherited.
struct LateOnly : ComponentOf<LateOnly> {
    Journal* journal = nullptr;
    std::string label;
    // Listing the label makes a copy take it over. The journal is not listed, so a test that
    // copies this component has to set it again.
    FIELDS(LateOnly, label)
    void LateUpdate() override { journal->Add(label, "LateUpdate"); }
};
struct UpdateBase : ComponentOf<UpdateBase> {
    Journal* journal = nullptr;
    std::string label;
    void Update() override { journal->Add(label, "Update"); }
};
// Adds nothing of its own: its Update must be found through the base class.
struct InheritsUpdate : ComponentOf<InheritsUpdate, UpdateBase> {};

}  // namespace

TEST_F(LifecycleTest, FrameHooksReachEveryClassThatHasThemInEnablingOrder) {
    GameObject* a = world.CreateGameObject("a");
    auto* late = a->AddComponent<LateOnly>();
    late->journal = &journal;
    late->label = "a";
    auto* inherits = world.CreateGameObject("b")->AddComponent<InheritsUpdate>();
    inherits->journal = &journal;
    inherits->label = "b";
    Add(world.CreateGameObject("c"), "c");
    journal.Take();
    world.Step(0.02);
    // Phases come before objects: c has its Start and FixedUpdate before b's Update, although b
    // was enabled earlier. Within Update and LateUpdate, the order is that of enabling.
    EXPECT_EQ(journal.Take(), (Lines{"c.Start", "c.FixedUpdate", "b.Update", "c.Update", "a.LateUpdate",
                                     "c.LateUpdate"}));
    world.Step(0.02);
    EXPECT_EQ(journal.Take(), (Lines{"c.FixedUpdate", "b.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}))
        << "the hooks a class lacks are not missed once learnt";

    // Enabled again, a component goes to the end of the order; a copy joins after it.
    a->SetActive(false);
    // Enabled again, a now stands behind c. The copy made next also carries the label "a", which
    // is why two equal lines follow c's.
    a->SetActive(true);
    world.Instantiate(*a)->GetComponent<LateOnly>()->journal = &journal;
    world.Step(0.02);
    EXPECT_EQ(journal.Take(), (Lines{"c.FixedUpdate", "b.Update", "c.Update", "c.LateUpdate", "a.LateUpdate",
                                     "a.LateUpdate"}));

    // What a class lacks is learnt once for all its objects, in any world; what it has, never lost.
    World other{{.echoLog = false}};
    // Both worlds write to the same journal, so the steps below, taken one after the other, give
    // one d line from each.
    for (World* w : {&world, &other}) {
        auto* fresh = w->CreateGameObject("d")->AddComponent<LateOnly>();
        fresh->journal = &journal;
        fresh->label = "d";
    }
    world.Step(0.02);
    other.Step(0.02);
    EXPECT_EQ(journal.Take(), (Lines{"c.FixedUpdate", "b.Update", "c.Update", "c.LateUpdate", "a.LateUpdate",
                                     "a.LateUpdate", "d.LateUpdate", "d.LateUpdate"}));
}

namespace {

// Pauses its own update, or resumes others' from its own.
struct Pausable : ComponentOf<Pausable> {
    Journal* journal = nullptr;
    std::string label;
    std::vector<Pausable*> resumes;
    void Update() override {
        if (journal) journal->Add(label, "Update");
        for (Pausable* other : resumes) other->ResumeHook(FrameHook::Update);
        resumes.clear();
    }
    void Pause() { PauseHook(FrameHook::Update); }
};

}  // namespace

// A paused update keeps its place: resumed by one ahead of it in the walk it runs in the same
// frame, resumed by one after it in the next, and in the order of enabling either way, across
// the compaction of the list and words of many others.
TEST_F(LifecycleTest, APausedUpdateKeepsItsPlaceAndRunsOnceResumed) {
    auto add = [&](const char* label) {
        auto* p = world.CreateGameObject(label)->AddComponent<Pausable>();
        p->journal = label[0] ? &journal : nullptr;
        p->label = label;
        return p;
    };
    Pausable* early = add("early");
    std::vector<Pausable*> fillers;
    for (int i = 0; i < 100; ++i) fillers.push_back(add(""));
    Pausable* waker = add("waker");
    for (int i = 0; i < 100; ++i) fillers.push_back(add(""));
    Pausable* late = add("late");
    world.Step(0.02);
    journal.Take();
    early->Pause();
    late->Pause();
    for (Pausable* filler : fillers) filler->Pause();
    world.Step(0.02);
    EXPECT_EQ(journal.Take(), (Lines{"waker.Update"}));
    fillers[3]->gameObject()->SetActive(false);  // a hole, closed up at the end of the frame
    waker->resumes = {early, late};
    world.Step(0.02);
    EXPECT_EQ(journal.Take(), (Lines{"waker.Update", "late.Update"})) << "the one ahead of the walk runs at once";
    world.Step(0.02);
    EXPECT_EQ(journal.Take(), (Lines{"early.Update", "waker.Update", "late.Update"}));
    EXPECT_TRUE(fillers[0]->HookPaused(FrameHook::Update));
}
