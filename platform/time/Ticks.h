#pragma once
// Time is counted in whole microseconds: summed float seconds drift, and timer order would
// then follow rounding error.

#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using Ticks = int64_t;

inline constexpr Ticks TicksPerSecond = 1'000'000;

// Rounds half away from zero, as llround does, without the library call (timers make many).
inline Ticks SecondsToTicks(double seconds) {
    const double t = seconds * double(TicksPerSecond);
    return Ticks(t < 0 ? t - 0.5 : t + 0.5);
}
inline double TicksToSeconds(Ticks ticks) { return double(ticks) / double(TicksPerSecond); }

// A wait's length: never negative, and a NaN waits for nothing. Capped at about 30 years, so a
// huge or infinite wait stays far off instead of overflowing the cast.
// Clamped without branches where the machine has the instructions for it (maxsd keeps its second
// operand for a NaN); below 1 it truncates to 0.
inline Ticks DelayTicks(float seconds) {
    const double t = double(seconds) * double(TicksPerSecond) + 0.5;
#if defined(__SSE2__)
    const __m128d v = _mm_min_sd(_mm_max_sd(_mm_set_sd(t), _mm_setzero_pd()), _mm_set_sd(1e15));
    return _mm_cvttsd_si64(v);
#else
    return t >= 1 ? Ticks(t < 1e15 ? t : 1e15) : 0;   // a NaN fails t >= 1
#endif
}
