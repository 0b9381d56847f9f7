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
    uint64_t state[4]{};
    uint64_t seed = 1;
};
