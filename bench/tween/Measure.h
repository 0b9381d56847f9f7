#pragma once
// Shared by the benchmarks and by the fixed runs that bench/run counts under callgrind.
// Each fixed run sets up its scene, warms it, then calls one Measured* function, which is the
// only code callgrind collects (--toggle-collect), and prints how many units that call did.

#include "platform/scene/All.h"
#include "platform/tween/Ease.h"

#include <cstddef>
#include <cstdint>
#include <string>

size_t HeapAllocations();   // on the main thread, counted by the replaced global operator new
extern Ease benchEase;      // of the tween runs; --ease=NAME, out-quad unless given

struct FixedRun {
    std::string unit;       // what the count counts ("float tween-steps", ...)
    uint64_t count = 0;
    std::string note;       // printed as it stands (heap allocations seen, ...)
};

using FixedRunFn = FixedRun (*)(int frames);
void AddFixedRun(const char* name, FixedRunFn run);
#define SMASH_FIXED_RUN(name, fn) \
    static const bool fixedRun_##fn = (AddFixedRun(name, fn), true)

// One frame of 1/60 s.
inline constexpr double Frame = 1.0 / 60.0;

// Whole frames only: RunFor would end on a shorter one, and the next frames would then see
// waits and tweens come due out of step with the warm ones.
inline void Frames(World& world, int n) {
    for (int i = 0; i < n; ++i) world.Step(Frame);
}
