// Churn: every frame 200 tweens, 100 delayed calls, 100 routines and 100 pool spawns are made
// and as many finish (each lives 0.05 s, three frames), on top of a running world. Counts the
// heap allocations of whole frames once warm, which should be none.

#include "bench/tween/Measure.h"
#include "game/core/ObjectPool.h"
#include "platform/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float Life = 0.05f;

struct Churn : ComponentOf<Churn> {
    GameObject* model = nullptr;
    Transform* parent = nullptr;
    std::vector<Transform*> movers;
    // Frame f uses slot f % 3, so frame 5 returns what frame 2 spawned into slot 2 and then
    // refills it.
    std::array<std::vector<GameObject*>, 3> spawned;   // by frame, returned three frames later
    int frame = 0;
    int calls = 0, routines = 0;
    float sink = 0;

    void Fired() { ++calls; }
    Routine Short() {
        co_await WaitForSeconds{Life};
        ++routines;
    }

    void Update() override {
        for (int i = 0; i < 100; ++i) {
            Tweens::Value(world(), 0, 1, Life, [this](float v) { sink += v; }).OnComplete([this] { sink -= 1; });
            Tweens::MoveX(movers[size_t(i)], float(i), Life).SetEase(Ease::OutBack);
        }
        for (int i = 0; i < 100; ++i) {
            Invoke(&Churn::Fired, Life);
            StartCoroutine(Short());
        }
        // The slot is emptied before it is filled again, so the pool gets 100 objects back before
        // it is asked for 100. clear() keeps the vector's capacity, and the pushes below therefore
        // need no new memory.
        auto& due = spawned[size_t(frame % 3)];
        for (GameObject* go : due) ObjectPool::Instance(world()).UnSpawn(go);
        due.clear();
        static const std::string key = "Churn";
        for (int i = 0; i < 100; ++i)
            due.push_back(ObjectPool::Instance(world()).Spawn(key, model, Vector3(float(i), 0, 0), parent)->gameObject());
        ++frame;
    }
};

struct ChurnScene {
    World world{{.echoLog = false}};
    Churn* churn = nullptr;
    ChurnScene() {
        // The pool is reached through the world. It is reset here before use and again in the
        // destructor, whose body runs while the world member still exists.
        ObjectPool::ResetInstance(world);
        GameObject* model = world.CreateGameObject("model");
        model->SetActive(false);
        churn = world.CreateGameObject("churn")->AddComponent<Churn>();
        churn->model = model;
        churn->parent = world.CreateGameObject("pieces")->transform();
        // Update indexes movers from 0 to 99 without a check, so all 100 must be here before the
        // first frame is stepped.
        for (int i = 0; i < 100; ++i) churn->movers.push_back(world.CreateGameObject("mover")->transform());
        for (auto& list : churn->spawned) list.reserve(100);
        // This comes last because stepping runs Update, which needs model, parent and movers. 120
        // frames are 2 s, or 40 rounds of the three slots.
        Frames(world, 120);   // every pool and list at its size
    }
    ~ChurnScene() { ObjectPool::ResetInstance(world); }
};

}  // namespace

// This must stay a real function, since callgrind switches its collection on by function name.
// Inlined into its caller, it would leave nothing to match.
__attribute__((noinline)) void MeasuredChurnFrames(World& world, int frames) {
    for (int f = 0; f < frames; ++f) world.Step(Frame);
}

namespace {

FixedRun ChurnFrames(int frames) {
    ChurnScene scene;
    // Read after the scene is built and warmed, so that setup stays out of the difference. The
    // second reading is likewise taken before the note is put together, because joining strings
    // allocates.
    const size_t before = HeapAllocations();
    MeasuredChurnFrames(scene.world, frames);
    const size_t allocations = HeapAllocations() - before;
    return {"frames of churn", uint64_t(frames),
            "heap allocations per frame " + std::to_string(double(allocations) / frames) +
                "; per frame 200 tweens, 100 delayed calls, 100 routines, 100 pool spawns made and finished"};
}
SMASH_FIXED_RUN("churn", ChurnFrames);

void ChurnFrame(benchmark::State& state) {
    ChurnScene scene;
    const size_t before = HeapAllocations();
    // One iteration steps one frame, which makes iterations() the number of frames to divide by.
    for (auto _ : state) MeasuredChurnFrames(scene.world, 1);
    state.counters["allocs/frame"] = double(HeapAllocations() - before) / double(state.iterations());
}
BENCHMARK(ChurnFrame);

}  // namespace
