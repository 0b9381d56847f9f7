// Pool benchmarks: taking an object out (Spawn) and returning it (UnSpawn) with 50, 1,000 and
// 10,000 objects listed under one key, half of them out at any time, the oldest returned first as
// floating labels are. With --measure=N (objects listed): 2,000 of each for callgrind, which
// bench/run-pool counts with --toggle-collect=MeasureSpawn* and =MeasureUnSpawn*. Without
// options: Google Benchmark times one spawn and one return together.

#include "game/core/ObjectPool.h"
#include "platform/scene/All.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

uint64_t HeapAllocations();  // Counting.cpp

namespace {

const std::string key = "Value";

// A label under a parent, as the HUD's value labels are, with `listed` objects made under the key
// and the older half of them returned.
struct PoolScene {
    World world{{.echoLog = false}};
    GameObject* label = nullptr;
    Transform* parent = nullptr;
    std::vector<GameObject*> out;   // a ring, oldest at `first`
    size_t first = 0, count = 0;

    explicit PoolScene(int listed) {
        ObjectPool::ResetInstance(world);
        parent = world.CreateGameObject("valueParent")->transform();
        label = world.CreateGameObject("textValue");
        world.CreateGameObject("icon", label->transform());
        label->SetActive(false);
        out.resize(size_t(listed));
        for (int i = 0; i < listed; ++i) Push(ObjectPool::Instance(world).Spawn(key, label, Vector3(0, 3, 0), parent));
        for (int i = 0; i < listed / 2; ++i) ObjectPool::Instance(world).UnSpawn(Pop());
        world.Step(1.0 / 60);
    }
    ~PoolScene() { ObjectPool::ResetInstance(world); }

    void Push(Transform* t) {
        out[(first + count++) % out.size()] = t->gameObject();
    }
    GameObject* Pop() {
        GameObject* go = out[first];
        first = (first + 1) % out.size();
        --count;
        return go;
    }
};

}  // namespace

__attribute__((noinline)) Transform* MeasureSpawn(PoolScene& s, float x) {
    return ObjectPool::Instance(s.world).Spawn(key, s.label, Vector3(x, 3, 0), s.parent);
}
__attribute__((noinline)) void MeasureUnSpawn(GameObject* go) { ObjectPool::Instance(go->world()).UnSpawn(go); }

namespace {

void Cycle(PoolScene& s, int i) {
    s.Push(MeasureSpawn(s, float(i % 7)));
    MeasureUnSpawn(s.Pop());
}

int Measure(int listed) {
    PoolScene scene(listed);
    constexpr int Rounds = 2000;
    for (int i = 0; i < Rounds; ++i) Cycle(scene, i);  // warm
    scene.world.Step(1.0 / 60);
    const uint64_t before = HeapAllocations();
    for (int i = 0; i < Rounds; ++i) Cycle(scene, i);
    const uint64_t made = HeapAllocations() - before;
    std::printf("pool listed %d count %d allocations %llu per-item %.3f\n", listed, Rounds, (unsigned long long)made,
                double(made) / Rounds);
    return 0;
}

void BM_SpawnAndReturn(benchmark::State& state) {
    PoolScene scene(int(state.range(0)));
    int i = 0;
    for (auto _ : state) Cycle(scene, i++);
    state.SetItemsProcessed(i);
}
BENCHMARK(BM_SpawnAndReturn)->Arg(50)->Arg(1000)->Arg(10000);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--measure=", 0) == 0) return Measure(std::stoi(arg.substr(10)));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
