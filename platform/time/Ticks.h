#pragma once
// Time is counted in whole microseconds: summed float seconds drift, and timer order would
// then follow rounding error.

#include <cmath>
#include <cstdint>

using Ticks = int64_t;

inline constexpr Ticks TicksPerSecond = 1'000'000;

// Rounds half away from zero, as llround does, without the library call (timers make many).
inline Ticks SecondsToTicks(double seconds) {
    const double t = seconds * double(TicksPerSecond);
    return Ticks(t < 0 ? t - 0.5 : t + 0.5);
}
inline double TicksToSeconds(Ticks ticks) { return double(ticks) / double(TicksPerSecond); }
