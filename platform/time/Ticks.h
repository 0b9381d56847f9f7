#pragma once
// Time is counted in whole microseconds: summed float seconds drift, and timer order would
// then follow rounding error.

#include <cmath>
#include <cstdint>

using Ticks = int64_t;

inline constexpr Ticks TicksPerSecond = 1'000'000;

inline Ticks SecondsToTicks(double seconds) { return Ticks(std::llround(seconds * double(TicksPerSecond))); }
inline double TicksToSeconds(Ticks ticks) { return double(ticks) / double(TicksPerSecond); }
