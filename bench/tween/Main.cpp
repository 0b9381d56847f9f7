// Runs the benchmarks, or with --fixed=NAME [--frames=N] [--ease=NAME] one fixed run for bench/run
// to count.

#include "bench/tween/Measure.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {
// Every allocation of the main thread, where the cases run, from start to end.
const AllocationCounter::Scope counting;

// A static inside a function is built on first use, so AddFixedRun works even when called during
// the static initialisation of another source file, whose order against this one is not defined.
std::vector<std::pair<const char*, FixedRunFn>>& FixedRuns() {
    static std::vector<std::pair<const char*, FixedRunFn>> runs;
    return runs;
}
}  // namespace

// A running total that is not reset here; callers take two readings and subtract.
size_t HeapAllocations() { return size_t(AllocationCounter::Count()); }

Ease benchEase = Ease::OutQuad;

namespace {
// Indexed by the value of Ease, so the order must follow the enum. The assertion below checks only
// the number of names; two swapped names would still compile.
constexpr const char* easeNames[] = {"linear", "in-quad", "out-quad", "in-out-quad", "in-back", "out-back", "in-out-back"};
static_assert(std::size(easeNames) == size_t(Ease::Count));
}  // namespace

void AddFixedRun(const char* name, FixedRunFn run) { FixedRuns().emplace_back(name, run); }

int main(int argc, char** argv) {
    const char* fixed = nullptr;
    int frames = 120;
    for (int i = 1; i < argc; ++i) {
        // Points into argv, which lives as long as the program, so no copy is needed. If an option
        // is repeated, the last one wins.
        if (std::strncmp(argv[i], "--fixed=", 8) == 0) fixed = argv[i] + 8;
        else if (std::strncmp(argv[i], "--frames=", 9) == 0) frames = std::atoi(argv[i] + 9);
        else if (std::strncmp(argv[i], "--ease=", 7) == 0) {
            const auto* found = std::find_if(std::begin(easeNames), std::end(easeNames),
                                             [&](const char* name) { return std::strcmp(name, argv[i] + 7) == 0; });
            if (found == std::end(easeNames)) {
                std::fprintf(stderr, "no ease named %s\n", argv[i] + 7);
                return 1;
            }
            // The position in the table is the enum value: out-quad is at index 2 and becomes
            // Ease(2).
            benchEase = Ease(found - std::begin(easeNames));
        }
        else if (std::strcmp(argv[i], "--list-fixed") == 0) {
            // Returns at once, so arguments after this one are not looked at.
            for (auto& [name, run] : FixedRuns()) std::printf("%s\n", name);
            return 0;
        }
    }
    if (fixed) {
        // The first run registered under the name is used, and its result goes to standard output
        // as a count line, then a note line if there is a note.
        for (auto& [name, run] : FixedRuns())
            if (std::strcmp(name, fixed) == 0) {
                const FixedRun result = run(frames);
                std::printf("count %llu %s\n", static_cast<unsigned long long>(result.count), result.unit.c_str());
                if (!result.note.empty()) std::printf("note %s\n", result.note.c_str());
                return 0;
            }
        std::fprintf(stderr, "no fixed run named %s\n", fixed);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // Initialize takes out the options it knows, and whatever remains is an error. The loop above
    // leaves argv as it was, so --frames or --ease without --fixed also ends here with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
