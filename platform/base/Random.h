#pragma once
// The game's random source. A real range includes both ends; an integer range excludes the
// upper bound and gives the lower bound when the two are equal (or the range is empty).
// One seed reproduces a run.

#include <cstdint>

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t SeedValue() const { return seed; }

    float Range(float min, float max);  // [min, max]
    static float Between(float min, float max, float t);  // t of the way from min to max, never beyond either
    int Range(int min, int max);        // [min, max)
    float Value() { return Range(0.0f, 1.0f); }
    uint64_t Next();

private:
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    uint64_t state[4]{};
    uint64_t seed = 1;
};

// Inline: effects draw several numbers for every particle they make.

inline uint64_t Random::Next() {  // xoshiro256**
    const uint64_t result = Rotl(state[1] * 5, 7) * 9;
    const uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

inline float Random::Between(float min, float max, float t) {
    const float value = min + (max - min) * t;
    // The sum can round past an end (-0.3 + 1.2 * 1 gives 0.90000004): hold it inside.
    const float lo = max < min ? max : min;  // as std::min and std::max, without <algorithm>
    const float hi = min < max ? max : min;
    return value < lo ? lo : value > hi ? hi : value;
}

inline float Random::Range(float min, float max) {
    constexpr uint32_t steps = (1u << 24) - 1;  // both ends reachable
    return Between(min, max, float(uint32_t(Next() >> 40)) / float(steps));
}
