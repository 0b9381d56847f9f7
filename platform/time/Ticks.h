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

// A wait's length: never negative, and a NaN waits for nothing. Capped at about 30 years, so a
// huge or infinite wait stays far off instead of overflowing the cast. On x86-64 the clamp is
// branch-free (every delayed call and timed wait makes one): maxsd keeps its source operand, 0,
// for a NaN, and the bounds are read from memory, so no register is made for them.
inline Ticks DelayTicks(float seconds) {
    const double t = double(seconds) * double(TicksPerSecond) + 0.5;
#if defined(__x86_64__)
    static constexpr double floor = 0, cap = 1e15;
    double c = t;
    asm("maxsd %1, %0\n\tminsd %2, %0" : "+x"(c) : "m"(floor), "m"(cap));
    return Ticks(c);   // under 1 truncates to 0
#else
    return t >= 1 ? Ticks(t < 1e15 ? t : 1e15) : 0;   // a NaN fails t >= 1
#endif
}
