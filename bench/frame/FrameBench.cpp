// The real game, booted as main boots it and played through its input in three ways (idle,
// fight, roam). Run as it is, it times frames with Google Benchmark and counts the heap
// allocations of the main thread after warm-up. Run under callgrind by bench/frame/run, it dumps
// the instructions of every measured frame, from which the script prints median and worst.

#include "app/driver/PlayStyle.h"
#include "content/ContentRoot.h"
#include "content/Scenes.h"
#include "game/core/ObjectPool.h"
#include "platform/device/Application.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int warmUpFrames = 600;       // from the first frame of play
constexpr int measuredFrames = 5400;    // frames 600 to 6,000

struct Game {
    explicit Game(PlayStyle style) : driver(world), bot(driver, style) {
        ObjectPool::ResetInstance(world);
        world.Get<Application>().ReadFromSystem();  // as main does: the device's own language and network
        PrepareContent(world);
        if (!driver.Boot()) std::fprintf(stderr, "the game did not reach its level\n");
        bot.Begin();
        for (int frame = 0; frame < warmUpFrames; ++frame) bot.Frame();
    }
    ~Game() { ObjectPool::ResetInstance(world); }
    World world{{.seed = 7, .echoLog = false}};
    GameDriver driver;
    PlayStyleBot bot;
};

void Frames(benchmark::State& state, PlayStyle style) {
    auto game = std::make_unique<Game>(style);
    AllocationCounter::Reset();
    int frames = 0;
    {
        AllocationCounter::Scope counting;
        for (auto _ : state) {
            game->bot.Frame();
            ++frames;
        }
    }
    state.counters["allocs"] = double(AllocationCounter::Count());
    state.counters["allocs/frame"] = double(AllocationCounter::Count()) / std::max(frames, 1);
}

// One callgrind dump per measured frame, collected only inside the frame; with `perFrame` off, one
// dump of all measured frames together, for callgrind_annotate.
int DumpFrames(PlayStyle style, bool perFrame) {
    Game game(style);
    AllocationCounter::Reset();
    {
        AllocationCounter::Scope counting;
        for (int frame = 0; frame < measuredFrames; ++frame) {
            CALLGRIND_TOGGLE_COLLECT;
            game.bot.Frame();
            CALLGRIND_TOGGLE_COLLECT;
            if (perFrame) CALLGRIND_DUMP_STATS;
        }
    }
    std::printf("%s allocations %llu\n", NameOf(style), static_cast<unsigned long long>(AllocationCounter::Count()));
    return 0;
}

}  // namespace

BENCHMARK_CAPTURE(Frames, idle, PlayStyle::Idle)->Iterations(measuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, fight, PlayStyle::Fight)->Iterations(measuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, roam, PlayStyle::Roam)->Iterations(measuredFrames)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Under callgrind: --dump-frames STYLE (bench/frame/run), --profile STYLE (one dump).
    bool dumpFrames = argc == 3 && std::strcmp(argv[1], "--dump-frames") == 0;
    if (dumpFrames || (argc == 3 && std::strcmp(argv[1], "--profile") == 0)) {
        for (PlayStyle style : {PlayStyle::Idle, PlayStyle::Fight, PlayStyle::Roam})
            if (std::strcmp(argv[2], NameOf(style)) == 0) return DumpFrames(style, dumpFrames);
        std::fprintf(stderr, "unknown play style %s (idle, fight, roam)\n", argv[2]);
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
