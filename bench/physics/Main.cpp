// Physics benchmarks. Without options: Google Benchmark (time per query and per step, with
// allocations per iteration). With --measure=NAME: one run of a loop for callgrind, which
// bench/run-physics counts with --toggle-collect=Measure*. With --report: exactness and
// allocations of both engines against the double-precision reference.

#include "bench/physics/Allocations.h"
#include "bench/physics/Scenes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int Queries = 2000;

const Layout& LayoutOf(int size) {
    static std::map<int, Layout> layouts;
    auto it = layouts.find(size);
    if (it == layouts.end()) it = layouts.emplace(size, Layout::Make(size, Queries, uint32_t(size))).first;
    return it->second;
}

template <class Scene>
Scene& SceneOf(int size) {
    static std::map<int, std::unique_ptr<Scene>> scenes;
    auto& scene = scenes[size];
    if (!scene) scene = std::make_unique<Scene>(LayoutOf(size));
    return *scene;
}

}  // namespace

// ---- the loops callgrind counts; kept apart so nothing of the set-up is counted

__attribute__((noinline)) int MeasureOverlapsOurs(OurScene& s, const Layout& l) { return OverlapsOurs(s, l, nullptr); }
__attribute__((noinline)) int MeasureOverlapsBullet(BulletScene& s, const Layout& l) {
    return OverlapsBullet(s, l, nullptr);
}
__attribute__((noinline)) int MeasureRaysOurs(OurScene& s, const Layout& l) { return RaysOurs(s, l, nullptr); }
__attribute__((noinline)) int MeasureRaysBullet(BulletScene& s, const Layout& l) { return RaysBullet(s, l, nullptr); }
__attribute__((noinline)) void MeasureSteps(StepScene& s, int steps) { s.Frames(steps); }

namespace {

int Measure(const std::string& what, int size, int steps) {
    const Layout& layout = LayoutOf(size);
    uint64_t before = 0;
    int count = Queries, result = 0;
    if (what == "overlap-ours" || what == "ray-ours") {
        OurScene scene(layout);
        OverlapsOurs(scene, layout, nullptr);  // warm: scratch buffers reach their size
        RaysOurs(scene, layout, nullptr);
        before = Allocations::Count();
        result = what == "overlap-ours" ? MeasureOverlapsOurs(scene, layout) : MeasureRaysOurs(scene, layout);
    } else if (what == "overlap-bullet" || what == "ray-bullet") {
        BulletScene scene(layout);
        OverlapsBullet(scene, layout, nullptr);
        RaysBullet(scene, layout, nullptr);
        before = Allocations::Count();
        result = what == "overlap-bullet" ? MeasureOverlapsBullet(scene, layout) : MeasureRaysBullet(scene, layout);
    } else if (what == "step") {
        StepScene scene(layout);
        scene.Frames(200);  // the crowd spreads out and the pair lists reach their size
        before = Allocations::Count();
        MeasureSteps(scene, steps);
        count = steps;
    } else {
        std::fprintf(stderr, "unknown measure '%s'\n", what.c_str());
        return 2;
    }
    const uint64_t made = Allocations::Count() - before;
    std::printf("%s size %d count %d found %d allocations %llu per-item %.3f\n", what.c_str(), size, count, result,
                (unsigned long long)made, double(made) / count);
    return 0;
}

// Differences from the reference; answers within tolerance of a shape's surface are not counted.
void Report(int size) {
    const Layout& layout = LayoutOf(size);
    OurScene ours(layout);
    BulletScene bullet(layout);
    std::vector<std::vector<int>> ourSets, bulletSets;
    OverlapsOurs(ours, layout, &ourSets);
    OverlapsBullet(bullet, layout, &bulletSets);
    int ourMissing = 0, ourExtra = 0, bulletMissing = 0, bulletExtra = 0, ambiguous = 0, total = 0;
    for (size_t q = 0; q < layout.spheres.size(); ++q) {
        const SphereQuery& query = layout.spheres[q];
        auto has = [](const std::vector<int>& set, int i) { return std::find(set.begin(), set.end(), i) != set.end(); };
        for (size_t i = 0; i < layout.shapes.size(); ++i) {
            const double d = Reference::Distance(layout.shapes[i], glm::dvec3(query.center)) - query.radius;
            if (std::abs(d) < 1e-5) {
                ++ambiguous;
                continue;
            }
            const bool truth = d <= 0;
            total += truth;
            const bool o = has(ourSets[q], int(i)), b = has(bulletSets[q], int(i));
            ourMissing += truth && !o;
            ourExtra += !truth && o;
            bulletMissing += truth && !b;
            bulletExtra += !truth && b;
        }
    }
    std::vector<std::pair<int, double>> ourHits, bulletHits;
    RaysOurs(ours, layout, &ourHits);
    RaysBullet(bullet, layout, &bulletHits);
    // A ray answer is wrong when it names another collider (and not at the same distance) or
    // gets the distance wrong by more than a millimetre.
    struct RayErrors {
        int collider = 0, distance = 0;
        double worst = 0;
    } ourErrors, bulletErrors;
    int hits = 0;
    for (size_t r = 0; r < layout.rays.size(); ++r) {
        int index;
        double distance;
        hits += Reference::FirstHit(layout.shapes, layout.rays[r], index, distance);
        auto check = [&](const std::pair<int, double>& answer, RayErrors& e) {
            const double error = std::abs(answer.second - distance);
            if (answer.first != index) {
                e.collider += error > 1e-4;
                return;
            }
            e.worst = std::max(e.worst, error);
            e.distance += error > 1e-3;
        };
        check(ourHits[r], ourErrors);
        check(bulletHits[r], bulletErrors);
    }
    // Allocations per query once warm.
    auto allocations = [](auto&& run) {
        run();
        const uint64_t before = Allocations::Count();
        run();
        return double(Allocations::Count() - before) / Queries;
    };
    const double aOurs = allocations([&] { OverlapsOurs(ours, layout, nullptr); });
    const double aBullet = allocations([&] { OverlapsBullet(bullet, layout, nullptr); });
    const double rOurs = allocations([&] { RaysOurs(ours, layout, nullptr); });
    const double rBullet = allocations([&] { RaysBullet(bullet, layout, nullptr); });
    std::printf("| %d | %d overlaps (%d at a surface, skipped) | ours: %d missed, %d extra | Bullet: %d missed, %d extra |\n",
                size, total, ambiguous, ourMissing, ourExtra, bulletMissing, bulletExtra);
    std::printf("| %d | %d rays, %d hit | ours: %d other collider, %d distance off > 1e-3 (worst %.2g) | Bullet: %d other "
                "collider, %d distance off > 1e-3 (worst %.2g) |\n",
                size, int(layout.rays.size()), hits, ourErrors.collider, ourErrors.distance, ourErrors.worst,
                bulletErrors.collider, bulletErrors.distance, bulletErrors.worst);
    std::printf("| %d | allocations per query | overlap ours %.2f, Bullet %.2f | ray ours %.2f, Bullet %.2f |\n", size,
                aOurs, aBullet, rOurs, rBullet);
}

// ---- Google Benchmark

template <class Scene, class Run>
void Loop(benchmark::State& state, Run run) {
    const int size = int(state.range(0));
    const Layout& layout = LayoutOf(size);
    Scene& scene = SceneOf<Scene>(size);
    run(scene, layout);
    const uint64_t before = Allocations::Count();
    int64_t queries = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(run(scene, layout));
        queries += Queries;
    }
    state.SetItemsProcessed(queries);
    state.counters["allocs/query"] = double(Allocations::Count() - before) / double(queries);
}

void BM_OverlapOurs(benchmark::State& s) { Loop<OurScene>(s, [](auto& sc, auto& l) { return OverlapsOurs(sc, l, nullptr); }); }
void BM_OverlapBullet(benchmark::State& s) {
    Loop<BulletScene>(s, [](auto& sc, auto& l) { return OverlapsBullet(sc, l, nullptr); });
}
void BM_RayOurs(benchmark::State& s) { Loop<OurScene>(s, [](auto& sc, auto& l) { return RaysOurs(sc, l, nullptr); }); }
void BM_RayBullet(benchmark::State& s) { Loop<BulletScene>(s, [](auto& sc, auto& l) { return RaysBullet(sc, l, nullptr); }); }

void BM_Step(benchmark::State& state) {
    StepScene scene(LayoutOf(1000));
    scene.Frames(200);
    const uint64_t before = Allocations::Count();
    int64_t steps = 0;
    for (auto _ : state) {
        scene.Frames(1);
        ++steps;
    }
    state.SetItemsProcessed(steps);
    state.counters["allocs/step"] = double(Allocations::Count() - before) / double(steps);
}

BENCHMARK(BM_OverlapOurs)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_OverlapBullet)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RayOurs)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RayBullet)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_Step);

}  // namespace

int main(int argc, char** argv) {
    std::string measure;
    int size = 1000, steps = 500;
    bool report = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--measure=", 0) == 0) measure = arg.substr(10);
        else if (arg.rfind("--size=", 0) == 0) size = std::stoi(arg.substr(7));
        else if (arg.rfind("--steps=", 0) == 0) steps = std::stoi(arg.substr(8));
        else if (arg == "--report") report = true;
    }
    if (!measure.empty()) return Measure(measure, size, steps);
    if (report) {
        for (int n : {100, 1000, 10000}) Report(n);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
