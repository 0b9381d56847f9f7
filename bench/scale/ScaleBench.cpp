// The real game on the shipped level and on levels with 10 and 100 times its nodes and
// characters (ScaledLevel), played idle or roaming through its input as bench_frame plays it.
// Run as it is, it times frames with Google Benchmark; under callgrind (bench/scale/run) it dumps
// the instructions of every measured frame, from which the script prints the medians.
//
//   bench_scale --dump-frames FACTOR STYLE    one callgrind dump a measured frame
//   bench_scale --profile FACTOR STYLE        one dump of all measured frames
//   bench_scale --write-level FACTOR FILE     the scaled level, to look at or play (--level)

#include "app/driver/PlayStyle.h"
#include "bench/scale/ScaledLevel.h"
#include "content/ContentRoot.h"
#include "content/Scenes.h"
#include "game/core/ObjectPool.h"
#include "platform/device/Application.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

constexpr int warmUpFrames = 600;     // from the first frame of play
constexpr int measuredFrames = 1200;  // frames 600 to 1,800

// The level file for a factor, written once into the temporary folder; the shipped one for 1.
std::string LevelFile(int factor) {
    if (factor == 1) return TutorialLevelPath();
    const std::string path = (std::filesystem::temp_directory_path() / ("smashfield-scale-" + std::to_string(factor) + ".json")).string();
    std::string error;
    const std::string text = ScaledLevel(TutorialLevelPath(), factor, error);
    if (text.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    std::ofstream(path) << text;
    return path;
}

struct Game {
    Game(int factor, PlayStyle style) : driver(world), bot(driver, style) {
        ObjectPool::ResetInstance(world);
        world.Get<Application>().ReadFromSystem();
        SetLevelFile(world, LevelFile(factor));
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
    auto game = std::make_unique<Game>(int(state.range(0)), style);
    for (auto _ : state) game->bot.Frame();
}

int DumpFrames(int factor, PlayStyle style, bool perFrame) {
    Game game(factor, style);
    for (int frame = 0; frame < measuredFrames; ++frame) {
        CALLGRIND_TOGGLE_COLLECT;
        game.bot.Frame();
        CALLGRIND_TOGGLE_COLLECT;
        if (perFrame) CALLGRIND_DUMP_STATS;
    }
    return 0;
}

}  // namespace

BENCHMARK_CAPTURE(Frames, idle, PlayStyle::Idle)->Arg(1)->Arg(10)->Arg(100)->Iterations(measuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frames, roam, PlayStyle::Roam)->Arg(1)->Arg(10)->Arg(100)->Iterations(measuredFrames)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--write-level") == 0) {
        std::ofstream(argv[3]) << std::ifstream(LevelFile(std::atoi(argv[2]))).rdbuf();
        return 0;
    }
    const bool dumpFrames = argc == 4 && std::strcmp(argv[1], "--dump-frames") == 0;
    if (dumpFrames || (argc == 4 && std::strcmp(argv[1], "--profile") == 0)) {
        const int factor = std::atoi(argv[2]);
        if (factor < 1) {
            std::fprintf(stderr, "the factor is a whole number from 1, not %s\n", argv[2]);
            return 2;
        }
        for (PlayStyle style : {PlayStyle::Idle, PlayStyle::Fight, PlayStyle::Roam})
            if (std::strcmp(argv[3], NameOf(style)) == 0) return DumpFrames(factor, style, dumpFrames);
        std::fprintf(stderr, "unknown play style %s (idle, fight, roam)\n", argv[3]);
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
