// The scheduler with 10,000 waits pending: routines that wait again after each resume, and
// delayed calls that post themselves again; and the cost of making one delayed call or routine.

#include "bench/tween/Measure.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int Pending = 10'000;
// Runs on through warm-up and across scenes and is not reset, so users take the difference between
// two readings.
uint64_t fired = 0;

struct Waiter : ComponentOf<Waiter> {
    Routine Loop(float seconds) {
        for (;;) {
            ++fired;
            co_await WaitForSeconds{seconds};
        }
    }
    // Ends after its single wait, so what it used can be reused by the next routine; MakeRoutines
    // warms up with these and then measures them.
    Routine Once() { co_await WaitForSeconds{1}; }
};

struct Caller : ComponentOf<Caller> {
    float period = 1;
    void Ping() {
        ++fired;
        Invoke(&Caller::Ping, period);
    }
    // The same, with the posting apart, so that bench/run can leave it out of the firing.
    void PingApart() {
        ++fired;
        Repost();
    }
    // Kept out of line so that the posting has a function of its own in the profile. Posting from
    // inside the call keeps the number of pending calls constant.
    [[gnu::noinline]] void Repost() { Invoke(&Caller::PingApart, period); }
    void Nothing() {}
};

// Waits spread over 0.5 to 2 s, so that about 110 come due each frame.
float Spread(int i) { return 0.5f + 1.5f * float((i * 7919) % 1000) / 1000.0f; }

struct RoutineScene {
    World world{{.echoLog = false}};
    RoutineScene() {
        for (int c = 0; c < 100; ++c) {
            auto* w = world.CreateGameObject("w")->AddComponent<Waiter>();
            // The index runs from 0 to 9,999, and as 7919 shares no factor with 1000, Spread gives
            // each of its 1000 values ten times. Index 1, for example, gives 7919 % 1000 = 919 and
            // so a wait of 0.5 + 1.5 * 0.919 = 1.8785 s.
            for (int i = 0; i < Pending / 100; ++i) w->StartCoroutine(w->Loop(Spread(c * 100 + i)));
        }
        // 180 frames are 3 s, longer than the longest wait of just under 2 s, so each routine has
        // resumed and waited again before anything is measured.
        Frames(world, 180);
    }
};

// Method has to post itself again, as Ping and PingApart do; otherwise the pending calls would run
// out during the warm-up.
template <void (Caller::*Method)()>
struct CallSceneOf {
    World world{{.echoLog = false}};
    CallSceneOf() {
        for (int c = 0; c < 1000; ++c) {
            auto* caller = world.CreateGameObject("c")->AddComponent<Caller>();
            caller->period = Spread(c);
            // The first delays differ among the ten calls of one caller; after that each repeats
            // at the caller's own period.
            for (int i = 0; i < Pending / 1000; ++i) caller->Invoke(Method, Spread(c * 10 + i));
        }
        Frames(world, 180);
    }
};
using CallScene = CallSceneOf<&Caller::Ping>;
using CallSceneApart = CallSceneOf<&Caller::PingApart>;

}  // namespace

// Moves the clock and runs the scheduler without the rest of World::Step, so other systems stay
// out of the count. The clock goes first because waits come due against the new time.
__attribute__((noinline)) void MeasuredSchedulerFrames(World& world, int frames) {
    for (int f = 0; f < frames; ++f) {
        world.time.BeginFrame(Frame);
        world.scheduler.RunFrame();
    }
}

// Steps no frame, so none of the calls posted here fires while they are being counted.
__attribute__((noinline)) void MeasuredInvokes(Caller* caller, int n) {
    for (int i = 0; i < n; ++i) caller->Invoke(&Caller::Nothing, 1.0f);
}

__attribute__((noinline)) void MeasuredStartRoutines(Waiter* waiter, int n) {
    for (int i = 0; i < n; ++i) waiter->StartCoroutine(waiter->Once());
}

namespace {

// The scene warms itself in its constructor, so both counters are read after it and cover the
// measured frames alone.
template <class Scene>
FixedRun SchedulerFires(int frames, const char* unit) {
    auto scene = std::make_unique<Scene>();
    const uint64_t before = fired;
    const size_t allocationsBefore = HeapAllocations();
    MeasuredSchedulerFrames(scene->world, frames);
    // Taken before the result is put together, since the strings of the note may allocate too.
    const size_t allocations = HeapAllocations() - allocationsBefore;
    return {unit, fired - before,
            "heap allocations per frame " + std::to_string(double(allocations) / frames) + ", waits pending " +
                std::to_string(Pending)};
}

FixedRun RoutineResumes(int frames) { return SchedulerFires<RoutineScene>(frames, "routine resumes"); }
FixedRun CallFires(int frames) { return SchedulerFires<CallScene>(frames, "delayed calls fired"); }
FixedRun CallFiresApart(int frames) { return SchedulerFires<CallSceneApart>(frames, "delayed calls fired"); }

// Made with 10,000 waits pending, on warm pools.
FixedRun MakeInvokes(int) {
    CallScene scene;
    auto* caller = scene.world.CreateGameObject("c")->AddComponent<Caller>();
    // These calls come due after 0.5 s and the 60 frames last 1 s, so all 1000 have fired and
    // given back their storage before as many are made again under measurement.
    for (int i = 0; i < 1000; ++i) caller->Invoke(&Caller::Nothing, 0.5f);
    Frames(scene.world, 60);
    const size_t before = HeapAllocations();
    MeasuredInvokes(caller, 1000);
    const size_t allocations = HeapAllocations() - before;
    return {"delayed calls made", 1000, "heap allocations " + std::to_string(allocations)};
}

FixedRun MakeRoutines(int) {
    RoutineScene scene;
    auto* waiter = scene.world.CreateGameObject("w")->AddComponent<Waiter>();
    for (int i = 0; i < 1000; ++i) waiter->StartCoroutine(waiter->Once());
    // Once waits 1 s, so 90 frames (1.5 s) let every warm-up routine finish first.
    Frames(scene.world, 90);
    const size_t before = HeapAllocations();
    MeasuredStartRoutines(waiter, 1000);
    const size_t allocations = HeapAllocations() - before;
    return {"routines started (to their first wait)", 1000, "heap allocations " + std::to_string(allocations)};
}

// Registration happens while static objects are initialised. The function's name becomes part of a
// variable's name, so one function can be registered once per file.
SMASH_FIXED_RUN("routines", RoutineResumes);
SMASH_FIXED_RUN("calls", CallFires);
SMASH_FIXED_RUN("calls-fire", CallFiresApart);
SMASH_FIXED_RUN("create-invoke", MakeInvokes);
SMASH_FIXED_RUN("create-routine", MakeRoutines);

template <class Scene>
void SchedulerFrames(benchmark::State& state) {
    auto scene = std::make_unique<Scene>();
    const uint64_t before = fired;
    // One iteration is one frame, while the items are the resumes or calls that came due in it, so
    // the item rate is per firing and not per frame.
    for (auto _ : state) MeasuredSchedulerFrames(scene->world, 1);
    state.SetItemsProcessed(int64_t(fired - before));
}
void RoutinesWaiting(benchmark::State& state) { SchedulerFrames<RoutineScene>(state); }
void CallsWaiting(benchmark::State& state) { SchedulerFrames<CallScene>(state); }
BENCHMARK(RoutinesWaiting);
BENCHMARK(CallsWaiting);

}  // namespace
