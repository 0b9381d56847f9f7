// Physics benchmarks. Without options: Google Benchmark (time per query and per step, with
// allocations per iteration). With --measure=NAME: one run of a loop for callgrind, which
// bench/run-physics counts with --toggle-collect=Measure*; NAME is overlap-ours, overlap-bullet,
// ray-ours or ray-bullet, with -other (a transform without a collider moves before each query)
// or -moved (one collider moves before each query), or toggle (one collider switched off and on
// before each overlap), or step; --seed and --radius choose another layout and probe. With
// --report: exactness and allocations of both engines against the double-precision reference.

#include "bench/physics/Allocations.h"
#include "bench/physics/Scenes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

namespace {

// LayoutOf makes this many spheres and this many rays for a layout, so it is also the divisor of
// the per-query figures.
constexpr int Queries = 2000;

// The default seed of a size is the size itself.
const Layout& LayoutOf(int size, uint32_t seed = 0, float radius = 1.5f) {
    // The key is built after the default seed is filled in, so seed 0 and a seed equal to the size
    // share one layout. Map nodes stay in place, so references handed out earlier survive later
    // insertions.
    static std::map<std::tuple<int, uint32_t, float>, Layout> layouts;
    if (!seed) seed = uint32_t(size);
    const auto key = std::make_tuple(size, seed, radius);
    auto it = layouts.find(key);
    if (it == layouts.end()) it = layouts.emplace(key, Layout::Make(size, Queries, seed, radius)).first;
    return it->second;
}

template <class Scene>
Scene& SceneOf(int size) {
    // Each scene type has its own map. A scene lives until the process ends and carries its state,
    // such as the move counter, from one benchmark to the next.
    static std::map<int, std::unique_ptr<Scene>> scenes;
    auto& scene = scenes[size];
    if (!scene) scene = std::make_unique<Scene>(LayoutOf(size));
    return *scene;
}

}  // namespace

// ---- the loops callgrind counts; kept apart so nothing of the set-up is counted

__attribute__((noinline)) int MeasureOverlapsOurs(OurScene& s, const Layout& l, Motion m) {
    // With a null list the loop records no answers, so the count covers the moves and the queries
    // only. noinline keeps a function of this name for callgrind to match.
    return OverlapsOurs(s, l, m, nullptr);
}
__attribute__((noinline)) int MeasureOverlapsBullet(BulletScene& s, const Layout& l, Motion m) {
    return OverlapsBullet(s, l, m, nullptr);
}
__attribute__((noinline)) int MeasureRaysOurs(OurScene& s, const Layout& l, Motion m) { return RaysOurs(s, l, m, nullptr); }
__attribute__((noinline)) int MeasureRaysBullet(BulletScene& s, const Layout& l, Motion m) {
    return RaysBullet(s, l, m, nullptr);
}
__attribute__((noinline)) int MeasureToggles(OurScene& s, const Layout& l) { return TogglesOurs(s, l); }
__attribute__((noinline)) void MeasureSteps(StepScene& s, int steps) { s.Frames(steps); }

namespace {

// Cuts the motion suffix off the name in place, so that the caller can compare the rest with the
// plain measure names: "ray-ours-moved" becomes "ray-ours" and gives Motion::Collider. A name
// without a suffix stays as it is and means no motion.
Motion MotionOf(std::string& what) {
    for (const auto& [suffix, motion] : {std::pair{"-other", Motion::Other}, std::pair{"-moved", Motion::Collider}})
        if (what.size() > std::strlen(suffix) && what.ends_with(suffix)) {
            what.resize(what.size() - std::strlen(suffix));
            return motion;
        }
    return Motion::None;
}

// Builds one scene, warms it, runs a single loop between two readings of the allocation counter
// and prints one line. Returns 2 for an unknown name, which also covers a known name with a suffix
// it does not take, such as "step" with anything but the two motions.
int Measure(std::string what, int size, uint32_t seed, float radius, int steps) {
    // Kept whole for the output, because MotionOf shortens the other copy.
    const std::string name = what;
    const Motion motion = MotionOf(what);
    const Layout& layout = LayoutOf(size, seed, radius);
    uint64_t made = 0;  // taken before the scene is torn down
    int count = Queries, result = 0;
    if (what == "overlap-ours" || what == "ray-ours" || what == "toggle") {
        OurScene scene(layout);
        // Warm: scratch buffers reach their size, every collider has been moved and switched once.
        for (Motion warm : {Motion::None, Motion::Collider, Motion::Other}) {
            OverlapsOurs(scene, layout, warm, nullptr);
            RaysOurs(scene, layout, warm, nullptr);
        }
        TogglesOurs(scene, layout);
        // Read after the warm-up, so buffers that grew there do not count.
        const uint64_t before = Allocations::Count();
        if (what == "toggle") result = MeasureToggles(scene, layout);
        else if (what == "overlap-ours") result = MeasureOverlapsOurs(scene, layout, motion);
        else result = MeasureRaysOurs(scene, layout, motion);
        made = Allocations::Count() - before;
    } else if (what == "overlap-bullet" || what == "ray-bullet") {
        BulletScene scene(layout);
        // Motion::Other is left out because BulletScene::Move ignores it; that round would repeat
        // the first.
        for (Motion warm : {Motion::None, Motion::Collider}) {
            OverlapsBullet(scene, layout, warm, nullptr);
            RaysBullet(scene, layout, warm, nullptr);
        }
        const uint64_t before = Allocations::Count();
        result = what == "overlap-bullet" ? MeasureOverlapsBullet(scene, layout, motion)
                                          : MeasureRaysBullet(scene, layout, motion);
        made = Allocations::Count() - before;
    } else if (what == "step") {
        StepScene scene(layout);
        scene.Frames(200);  // the crowd spreads out and the pair lists reach their size
        const uint64_t before = Allocations::Count();
        MeasureSteps(scene, steps);
        made = Allocations::Count() - before;
        // Here an item is a step, not a query. The result stays 0, as steps find nothing.
        count = steps;
    } else {
        std::fprintf(stderr, "unknown measure '%s'\n", name.c_str());
        return 2;
    }
    std::printf("%s size %d count %d found %d allocations %llu per-item %.3f\n", name.c_str(), size, count, result,
                (unsigned long long)made, double(made) / count);
    return 0;
}

// Differences from the reference; answers within tolerance of a shape's surface are not counted.
void Report(int size) {
    const Layout& layout = LayoutOf(size);
    // New scenes rather than the shared ones of SceneOf, whose colliders the benchmarks move. The
    // reference works from the layout's own positions, so the comparisons below also use
    // Motion::None.
    OurScene ours(layout);
    BulletScene bullet(layout);
    std::vector<std::vector<int>> ourSets, bulletSets;
    OverlapsOurs(ours, layout, Motion::None, &ourSets);
    OverlapsBullet(bullet, layout, Motion::None, &bulletSets);
    int ourMissing = 0, ourExtra = 0, bulletMissing = 0, bulletExtra = 0, ambiguous = 0, total = 0;
    for (size_t q = 0; q < layout.spheres.size(); ++q) {
        const SphereQuery& query = layout.spheres[q];
        auto has = [](const std::vector<int>& set, int i) { return std::find(set.begin(), set.end(), i) != set.end(); };
        for (size_t i = 0; i < layout.shapes.size(); ++i) {
            // Distance from the sphere's centre to the shape's surface, less the radius, so zero
            // or below is an overlap: a surface 1.2 away and a radius of 1.5 give -0.3.
            const double d = Reference::Distance(layout.shapes[i], glm::dvec3(query.center)) - query.radius;
            if (std::abs(d) < 1e-5) {
                ++ambiguous;
                continue;
            }
            const bool truth = d <= 0;
            total += truth;
            const bool o = has(ourSets[q], int(i)), b = has(bulletSets[q], int(i));
            // A bool adds 0 or 1. For each engine a pair is missed, extra or right, so it raises
            // at most one of that engine's two counts.
            ourMissing += truth && !o;
            ourExtra += !truth && o;
            bulletMissing += truth && !b;
            bulletExtra += !truth && b;
        }
    }
    std::vector<std::pair<int, double>> ourHits, bulletHits;
    RaysOurs(ours, layout, Motion::None, &ourHits);
    RaysBullet(bullet, layout, Motion::None, &bulletHits);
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
        // A miss leaves -1 and the full ray length, the same pair the engine loops record for a
        // miss, so two misses compare as equal.
        hits += Reference::FirstHit(layout.shapes, layout.rays[r], index, distance);
        auto check = [&](const std::pair<int, double>& answer, RayErrors& e) {
            const double error = std::abs(answer.second - distance);
            if (answer.first != index) {
                // Where two shapes cross at the point of entry, either may be named, so another
                // collider is an error only if its distance differs too. A miss reported at 10 for
                // a true hit at 4 is off by 6 and counts here; it touches neither worst nor the
                // distance count.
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
        // The first run lets the buffers grow under this kind of motion; only the second is
        // counted.
        run();
        const uint64_t before = Allocations::Count();
        run();
        return double(Allocations::Count() - before) / Queries;
    };
    // These runs move and switch colliders, so they come after the comparisons with the reference.
    const double aOurs = allocations([&] { OverlapsOurs(ours, layout, Motion::Collider, nullptr); });
    const double aBullet = allocations([&] { OverlapsBullet(bullet, layout, Motion::Collider, nullptr); });
    const double rOurs = allocations([&] { RaysOurs(ours, layout, Motion::Collider, nullptr); });
    const double rBullet = allocations([&] { RaysBullet(bullet, layout, Motion::Collider, nullptr); });
    const double tOurs = allocations([&] { TogglesOurs(ours, layout); });
    std::printf("| %d | %d overlaps (%d at a surface, skipped) | ours: %d missed, %d extra | Bullet: %d missed, %d extra |\n",
                size, total, ambiguous, ourMissing, ourExtra, bulletMissing, bulletExtra);
    std::printf("| %d | %d rays, %d hit | ours: %d other collider, %d distance off > 1e-3 (worst %.2g) | Bullet: %d other "
                "collider, %d distance off > 1e-3 (worst %.2g) |\n",
                size, int(layout.rays.size()), hits, ourErrors.collider, ourErrors.distance, ourErrors.worst,
                bulletErrors.collider, bulletErrors.distance, bulletErrors.worst);
    std::printf("| %d | allocations per query, one collider moved | overlap ours %.2f, Bullet %.2f | ray ours %.2f, "
                "Bullet %.2f | ours with one collider switched off and on %.2f |\n",
                size, aOurs, aBullet, rOurs, rBullet, tOurs);
}

// ---- Google Benchmark

template <class Scene, class Run>
void Loop(benchmark::State& state, Run run) {
    const int size = int(state.range(0));
    const Motion motion = Motion(state.range(1));
    const Layout& layout = LayoutOf(size);
    Scene& scene = SceneOf<Scene>(size);
    // An unmeasured pass, so that building and growing buffers shows in neither the time nor the
    // allocations.
    run(scene, layout, motion);
    const uint64_t before = Allocations::Count();
    int64_t queries = 0;
    for (auto _ : state) {
        // One iteration is the whole set of 2000 queries, so the time shown is for all of them;
        // the item count is what gives a rate per query.
        benchmark::DoNotOptimize(run(scene, layout, motion));
        queries += Queries;
    }
    state.SetItemsProcessed(queries);
    state.counters["allocs/query"] = double(Allocations::Count() - before) / double(queries);
}

void BM_OverlapOurs(benchmark::State& s) {
    Loop<OurScene>(s, [](auto& sc, auto& l, Motion m) { return OverlapsOurs(sc, l, m, nullptr); });
}
void BM_OverlapBullet(benchmark::State& s) {
    Loop<BulletScene>(s, [](auto& sc, auto& l, Motion m) { return OverlapsBullet(sc, l, m, nullptr); });
}
void BM_RayOurs(benchmark::State& s) {
    Loop<OurScene>(s, [](auto& sc, auto& l, Motion m) { return RaysOurs(sc, l, m, nullptr); });
}
void BM_RayBullet(benchmark::State& s) {
    Loop<BulletScene>(s, [](auto& sc, auto& l, Motion m) { return RaysBullet(sc, l, m, nullptr); });
}
void BM_ToggleOurs(benchmark::State& s) {
    Loop<OurScene>(s, [](auto& sc, auto& l, Motion) { return TogglesOurs(sc, l); });
}

void BM_Step(benchmark::State& state) {
    // Built anew on each call and run for 200 steps, so timing starts from the same spread-out
    // crowd however many iterations the library chooses.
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

// Second argument: what moves before each query (0 nothing, 1 a transform without a collider, 2 a collider).
BENCHMARK(BM_OverlapOurs)->ArgsProduct({{100, 1000, 10000}, {0, 1, 2}});
// No 1 here: a Bullet scene has nothing to move for it, so the row would repeat the one for 0.
BENCHMARK(BM_OverlapBullet)->ArgsProduct({{100, 1000, 10000}, {0, 2}});
BENCHMARK(BM_RayOurs)->ArgsProduct({{100, 1000, 10000}, {0, 1, 2}});
BENCHMARK(BM_RayBullet)->ArgsProduct({{100, 1000, 10000}, {0, 2}});
// Toggling ignores the motion, but Loop reads a second argument, so one must be given.
BENCHMARK(BM_ToggleOurs)->ArgsProduct({{100, 1000, 10000}, {0}});
BENCHMARK(BM_Step);

}  // namespace

// A measure wins over a report, and the benchmarks run when neither was asked for.
int main(int argc, char** argv) {
    std::string measure;
    int size = 1000, steps = 500;
    // Zero lets LayoutOf take the size as the seed.
    uint32_t seed = 0;
    float radius = 1.5f;
    bool report = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // rfind at position 0 tests for a prefix, and each substr offset is that prefix's length,
        // 10 for "--measure=". An argument that matches nothing here is left in argv for
        // benchmark::Initialize.
        if (arg.rfind("--measure=", 0) == 0) measure = arg.substr(10);
        else if (arg.rfind("--size=", 0) == 0) size = std::stoi(arg.substr(7));
        else if (arg.rfind("--steps=", 0) == 0) steps = std::stoi(arg.substr(8));
        else if (arg.rfind("--seed=", 0) == 0) seed = uint32_t(std::stoul(arg.substr(7)));
        else if (arg.rfind("--radius=", 0) == 0) radius = std::stof(arg.substr(9));
        else if (arg == "--report") report = true;
    }
    // Only this mode uses --size, --seed, --radius and --steps; the report and the benchmarks have
    // fixed sizes and the default seed and radius.
    if (!measure.empty()) return Measure(measure, size, seed, radius, steps);
    if (report) {
        for (int n : {100, 1000, 10000}) Report(n);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
