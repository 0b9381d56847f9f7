// Many tweens running at once, stepped at 1/60 s: virtual floats and vectors with an update
// callback (the runner's own cost) and moves of transforms (with the transform's), against a
// bare structure-of-arrays loop that only advances time, evaluates out-quad and writes the value.

#include "bench/tween/Measure.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRunner.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int Count = 10'000;

// Delays, loops of both kinds and a loop callback in use; the ease of --ease (out-quad, the default).
struct Scene {
    World world{{.echoLog = false}};
    // Initialised from world, so it has to be declared after it.
    TweenRunner& runner = world.Get<TweenRunner>();
    // Sized once here and not resized later: the callbacks made in MakeFloats and MakeVectors keep
    // pointers to single elements.
    std::vector<float> floats = std::vector<float>(Count);
    std::vector<Vector3> vectors = std::vector<Vector3>(Count);
    std::vector<Transform*> transforms;
    // Every step callback holds this member's address, so a Scene must stay where it was built
    // while its tweens run; the users below build it on the heap and do not move it.
    int loops = 0;

    // Gives a tween the settings common to all three cases. Endless loops (-1) keep all Count
    // tweens running, which the unit counts rely on. Delays go from 0 to 0.002 * 249 = 0.498 s,
    // odd indices go back and forth, and even ones start over.
    void Shape(Tween t, int i) {
        t.SetEase(benchEase)
            .SetDelay(0.002f * float(i % 250))
            .SetLoops(-1, i % 2 ? LoopType::Yoyo : LoopType::Restart)
            .OnStepComplete([counter = &loops] { ++*counter; });
    }
    // From 0.5 s to 1.499 s, for example 0.75 s for index 250, so that loop ends are spread over
    // many frames rather than falling together.
    static float Duration(int i) { return 0.5f + 0.001f * float(i % 1000); }

    // Each callback writes to a slot of its own, so the store is about as small as a callback can
    // have and the rest is the runner's cost.
    void MakeFloats() {
        for (int i = 0; i < Count; ++i)
            Shape(Tweens::Value(world, 0, 1, Duration(i), [out = &floats[i]](float v) { *out = v; }), i);
    }
    void MakeVectors() {
        for (int i = 0; i < Count; ++i)
            Shape(Tweens::Value(world, Vector3(0), Vector3(1, 2, 3), Duration(i),
                                [out = &vectors[i]](const Vector3& v) { *out = v; }),
                  i);
    }
    // Each tween moves an object of its own and has no update callback; the target varies with the
    // index, for example (2, 1, 2) for index 9.
    void MakeMoves() {
        for (int i = 0; i < Count; ++i) {
            transforms.push_back(world.CreateGameObject("m")->transform());
            Shape(Tweens::Move(transforms.back(), Vector3(float(i % 7), 1, 2), Duration(i)), i);
        }
    }
    // The longest delay is 0.498 s and 60 frames last 1 s. Call it after one of the Make methods
    // and before reading any counter.
    void Warm() { Frames(world, 60); }   // every delay over, every list at its size
};

// One array per field; the vector case writes three components (from 0 by 1, 2 and 3).
struct Soa {
    // An inverse of 2 stands for a duration of 0.5 s. Elapsed time only grows, with no loop or end
    // to handle, so each element costs the same work in every frame.
    std::vector<float> elapsed, inverse, from, delta, out, x, y, z;
    explicit Soa(int n) : elapsed(n, 0), inverse(n, 2), from(n, 0), delta(n, 1), out(n), x(n), y(n), z(n) {}
};

}  // namespace

// Collected by callgrind; kept out of line so --toggle-collect can name them.
__attribute__((noinline)) void MeasuredTweenFrames(World& world, TweenRunner& runner, int frames) {
    for (int f = 0; f < frames; ++f) {
        // Run is given no time step, so the world's clock has to move before it. Only the tween
        // phase runs, which leaves the rest of World::Step out of the count.
        world.time.BeginFrame(Frame);
        runner.Run(Phase::Tweens);
    }
}

// The practical limit: a loop that only advances time, evaluates out-quad and writes the value,
// which the compiler vectorises (four floats to an instruction); and the same one record at a time.
#define SMASH_BARE_FLOAT_LOOP                                                  \
    float* __restrict elapsed = s.elapsed.data();                              \
    const float* __restrict inverse = s.inverse.data();                        \
    const float* __restrict from = s.from.data();                              \
    const float* __restrict delta = s.delta.data();                            \
    float* __restrict out = s.out.data();                                      \
    for (int f = 0; f < frames; ++f)                                           \
        for (size_t i = 0, n = s.out.size(); i < n; ++i) {                     \
            const float t = (elapsed[i] += dt) * inverse[i];                   \
            out[i] = from[i] + delta[i] * (t * (2 - t));                       \
        }
// Like the float loop, this expects s, dt and frames in the function around it, and takes its
// length from out, so all arrays must be equally long. __restrict promises that they do not
// overlap, which lets the compiler vectorise without checking. The eased factor is worked out once
// for three components: at 0.25 s, t is 0.5 and k is 0.5 * 1.5 = 0.75, giving 0.75, 1.5 and 2.25.
#define SMASH_BARE_VECTOR_LOOP                                                 \
    float* __restrict elapsed = s.elapsed.data();                              \
    const float* __restrict inverse = s.inverse.data();                        \
    const float* __restrict from = s.from.data();                              \
    const float* __restrict delta = s.delta.data();                            \
    float* __restrict x = s.x.data();                                          \
    float* __restrict y = s.y.data();                                          \
    float* __restrict z = s.z.data();                                          \
    for (int f = 0; f < frames; ++f)                                           \
        for (size_t i = 0, n = s.out.size(); i < n; ++i) {                     \
            const float t = (elapsed[i] += dt) * inverse[i];                   \
            const float k = t * (2 - t);                                       \
            x[i] = from[i] + delta[i] * k;                                     \
            y[i] = from[i] + 2 * delta[i] * k;                                 \
            z[i] = from[i] + 3 * delta[i] * k;                                 \
        }

// The attribute sets the optimisation of this one function, so the loop is vectorised even if the
// build's own flags would not do it.
__attribute__((noinline, optimize("O3"))) void MeasuredBareFloat(Soa& s, float dt, int frames) { SMASH_BARE_FLOAT_LOOP }
__attribute__((noinline, optimize("O3"))) void MeasuredBareVector(Soa& s, float dt, int frames) { SMASH_BARE_VECTOR_LOOP }
// The same loop body as MeasuredBareFloat with loop vectorisation turned off. Keeping both in one
// macro means a change to the loop reaches both and they stay comparable.
__attribute__((noinline, optimize("no-tree-vectorize"))) void MeasuredScalarFloat(Soa& s, float dt, int frames) {
    SMASH_BARE_FLOAT_LOOP
}
__attribute__((noinline, optimize("no-tree-vectorize"))) void MeasuredScalarVector(Soa& s, float dt, int frames) {
    SMASH_BARE_VECTOR_LOOP
}

// All n tweens write to the same float, which must outlive them. No frame is stepped here, so only
// the making is counted, not the running.
__attribute__((noinline)) void MeasuredCreateValues(World& world, float* out, int n) {
    for (int i = 0; i < n; ++i) Tweens::Value(world, 0, 1, 1, [out](float v) { *out = v; });
}

// Adds the cost of an ease and a completion callback to that of the move. The callback is only
// stored here, since neither this loop nor CreateMoves steps the world afterwards.
__attribute__((noinline)) void MeasuredCreateMoves(Transform* t, int n) {
    for (int i = 0; i < n; ++i) Tweens::Move(t, Vector3(1, 2, 3), 1).SetEase(Ease::OutBack).OnComplete([t] { t->SetLocalScale(Vector3(1)); });
}

namespace {

// Divides as double so that rare allocations still show: 3 in 300 frames is printed as 0.010000.
// Takes the finished count, so its own strings are not part of it.
std::string AllocationNote(size_t allocations, int frames) {
    return "heap allocations per frame " + std::to_string(double(allocations) / frames);
}

// Make picks which kind of tween fills the scene. The order matters: make, warm, read the
// allocation count, then measure, so that neither the set-up nor the growth of lists is counted.
template <void (Scene::*Make)()>
FixedRun RunTweens(int frames, const char* unit) {
    auto scene = std::make_unique<Scene>();
    (scene.get()->*Make)();
    scene->Warm();
    const size_t before = HeapAllocations();
    MeasuredTweenFrames(scene->world, scene->runner, frames);
    const size_t allocations = HeapAllocations() - before;   // before the strings below
    // The steps are computed, not counted, which holds because after Warm no tween is in its delay
    // and none ends. The cast comes before the product because int would overflow, for example at
    // 300,000 frames * 10,000.
    return {unit, uint64_t(frames) * Count, AllocationNote(allocations, frames)};
}

FixedRun FloatSteps(int frames) { return RunTweens<&Scene::MakeFloats>(frames, "float tween-steps"); }
FixedRun VectorSteps(int frames) { return RunTweens<&Scene::MakeVectors>(frames, "vector tween-steps"); }
FixedRun MoveSteps(int frames) { return RunTweens<&Scene::MakeMoves>(frames, "transform move-steps"); }

// Needs no warm-up, as the arrays get their full size in the constructor and the loop allocates
// nothing; hence no allocation note.
FixedRun BareFloat(int frames) {
    Soa s(Count);
    MeasuredBareFloat(s, float(Frame), frames);
    // Makes the compiler treat the output as used, so that it cannot drop the work that fills it.
    benchmark::DoNotOptimize(s.out.data());
    return {"bare float steps", uint64_t(frames) * Count};
}

FixedRun BareVector(int frames) {
    Soa s(Count);
    MeasuredBareVector(s, float(Frame), frames);
    benchmark::DoNotOptimize(s.x.data());
    return {"bare vector steps", uint64_t(frames) * Count};
}

// Runs on the same data as BareFloat, so the difference between the two is what vectorising
// brings.
FixedRun ScalarFloat(int frames) {
    Soa s(Count);
    MeasuredScalarFloat(s, float(Frame), frames);
    benchmark::DoNotOptimize(s.out.data());
    return {"scalar float steps", uint64_t(frames) * Count};
}

FixedRun ScalarVector(int frames) {
    Soa s(Count);
    MeasuredScalarVector(s, float(Frame), frames);
    benchmark::DoNotOptimize(s.x.data());
    return {"scalar vector steps", uint64_t(frames) * Count};
}

// Made on a warm pool: as many tweens were made and ended before.
FixedRun CreateValues(int) {
    World world{{.echoLog = false}};
    float out = 0;
    for (int i = 0; i < 1000; ++i) Tweens::Value(world, 0, 1, 1, [p = &out](float v) { *p = v; });
    // Eight steps of 0.25 s make 2 s. The tweens last 1 s, so all have ended and their records can
    // be used again by the measured ones.
    world.RunFor(2, 0.25);
    const size_t before = HeapAllocations();
    MeasuredCreateValues(world, &out, 1000);
    const size_t allocations = HeapAllocations() - before;
    return {"float value tweens made", 1000, "heap allocations while making them " + std::to_string(allocations)};
}

// Ignores the frame count and makes a fixed 1000 moves. They share one transform, so no object is
// created while measuring.
FixedRun CreateMoves(int) {
    World world{{.echoLog = false}};
    Transform* t = world.CreateGameObject("t")->transform();
    for (int i = 0; i < 1000; ++i) Tweens::Move(t, Vector3(1), 1);
    world.RunFor(2, 0.25);
    const size_t before = HeapAllocations();
    MeasuredCreateMoves(t, 1000);
    const size_t allocations = HeapAllocations() - before;
    return {"moves made with an ease and a completion", 1000,
            "heap allocations while making them " + std::to_string(allocations)};
}

SMASH_FIXED_RUN("float", FloatSteps);
SMASH_FIXED_RUN("vector", VectorSteps);
SMASH_FIXED_RUN("move", MoveSteps);
SMASH_FIXED_RUN("bare-float", BareFloat);
SMASH_FIXED_RUN("bare-vector", BareVector);
SMASH_FIXED_RUN("scalar-float", ScalarFloat);
SMASH_FIXED_RUN("scalar-vector", ScalarVector);
SMASH_FIXED_RUN("create-value", CreateValues);
SMASH_FIXED_RUN("create-move", CreateMoves);

template <void (Scene::*Make)()>
void TweenFrames(benchmark::State& state) {
    auto scene = std::make_unique<Scene>();
    (scene.get()->*Make)();
    scene->Warm();
    // Read after Warm, so that the per-frame figure leaves out what the set-up allocated.
    const size_t before = HeapAllocations();
    for (auto _ : state) MeasuredTweenFrames(scene->world, scene->runner, 1);
    state.SetItemsProcessed(int64_t(state.iterations()) * Count);
    // The right side is evaluated before the left, so the allocation count is read before the new
    // counter entry can add to it.
    state.counters["allocs/frame"] = double(HeapAllocations() - before) / double(state.iterations());
}

void FloatTweens(benchmark::State& state) { TweenFrames<&Scene::MakeFloats>(state); }
void VectorTweens(benchmark::State& state) { TweenFrames<&Scene::MakeVectors>(state); }
void MoveTweens(benchmark::State& state) { TweenFrames<&Scene::MakeMoves>(state); }
BENCHMARK(FloatTweens);
BENCHMARK(VectorTweens);
BENCHMARK(MoveTweens);

void BareFloatLoop(benchmark::State& state) {
    Soa s(Count);
    for (auto _ : state) {
        MeasuredBareFloat(s, float(Frame), 1);
        // Forces the loop's writes out to memory in each iteration, so the compiler cannot treat
        // them as unneeded.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Count);
}
void BareVectorLoop(benchmark::State& state) {
    Soa s(Count);
    for (auto _ : state) {
        // The arrays are kept between iterations, so elapsed time goes on from one to the next and
        // building them is not timed.
        MeasuredBareVector(s, float(Frame), 1);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Count);
}
BENCHMARK(BareFloatLoop);
BENCHMARK(BareVectorLoop);

// Makes 100 tweens per iteration and lets them end with the timer stopped. Without that step the
// live tweens would pile up from one iteration to the next and the pool would keep growing.
void MakeValueTween(benchmark::State& state) {
    World world{{.echoLog = false}};
    float out = 0;
    for (auto _ : state) {
        MeasuredCreateValues(world, &out, 100);
        state.PauseTiming();
        world.RunFor(2, 0.25);   // they end; their records go back to the pool
        state.ResumeTiming();
    }
    // Items are single tweens, 100 to an iteration, so the rate compares with the count of the
    // fixed run.
    state.SetItemsProcessed(int64_t(state.iterations()) * 100);
}
BENCHMARK(MakeValueTween);

}  // namespace
