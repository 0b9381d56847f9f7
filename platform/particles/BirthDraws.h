#pragma once
// The cheap arithmetic of a particle's birth: bursts make dozens in one step, each wanting a
// direction, a start point and three start values.

#include "platform/base/Math.h"
#include "platform/base/Random.h"

#include <algorithm>
#include <cstdint>

namespace BirthDraws {

// Three numbers in [0, 1] (both ends included) from one draw of the stream, 21 bits each: finer
// than any particle shows, at a third of the draws.
struct Units {
    float a, b, c;
};
inline Units Draw(Random& random) {
    constexpr uint64_t mask = (1u << 21) - 1;
    constexpr float scale = 1.0f / float(mask);
    const uint64_t bits = random.Next();
    return {float(uint32_t(bits >> 43)) * scale, float(uint32_t((bits >> 22) & mask)) * scale,
            float(uint32_t((bits >> 1) & mask)) * scale};
}

// A start range [lo, hi] given either way round, to map a number in [0, 1] into.
struct Span {
    float lo, hi, width;
    explicit Span(const Vector2& range)
        : lo(std::min(range.x, range.y)), hi(std::max(range.x, range.y)), width(hi - lo) {}
    Span(float from, float to) : Span(Vector2(from, to)) {}
    // The product is never negative, so only the top can be passed by rounding.
    float At(float u) const { return std::min(lo + width * u, hi); }
};

// Cosine and sine of the angle `turns` of a full turn, for turns in [0, 1]. Polynomials on an
// eighth of a turn either side of the nearest quarter, good to a few parts in ten million.
inline Vector2 CosSinOfTurn(float turns) {
    const float quarters = turns * 4;
    const int q = int(quarters + 0.5f);
    const float x = (quarters - float(q)) * 1.57079633f;  // within [-pi/4, pi/4]
    const float x2 = x * x;
    const float s = x * (1 + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040))));
    const float c = 1 + x2 * (-0.5f + x2 * (1.0f / 24 + x2 * (-1.0f / 720 + x2 * (1.0f / 40320))));
    // Turn (c, s) on by q quarters.
    Vector2 cs = (q & 1) ? Vector2(-s, c) : Vector2(c, s);
    return (q & 2) ? -cs : cs;
}

}  // namespace BirthDraws
