#include "platform/base/Random.h"

#include <algorithm>

namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(uint64_t value) {
    seed = value;
    uint64_t x = value;
    for (uint64_t& s : state) s = SplitMix(x);
}

uint64_t Random::Next() {  // xoshiro256**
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

float Random::Range(float min, float max) {
    constexpr uint32_t steps = (1u << 24) - 1;  // both ends reachable
    return Between(min, max, float(uint32_t(Next() >> 40)) / float(steps));
}

float Random::Between(float min, float max, float t) {
    const float value = min + (max - min) * t;
    // The sum can round past an end (-0.3 + 1.2 * 1 gives 0.90000004): hold it inside.
    const float lo = std::min(min, max);
    const float hi = std::max(min, max);
    return value < lo ? lo : value > hi ? hi : value;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;  // reject the biased tail
    uint64_t r;
    do r = Next();
    while (r >= limit);
    return int(int64_t(min) + int64_t(r % span));
}
