/*
 * Expands one seed into the generator's four state words and draws unbiased integers from it.
 */
#include "platform/base/Random.h"

namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(uint64_t value) {
    seed = value;
    uint64_t x = value;
    for (uint64_t& s : state) s = SplitMix(x);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    // The limit is a multiple of span: for a span of 10 the top six values are drawn again.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;  // reject the biased tail
    uint64_t r;
    do r = Next();
    while (r >= limit);
    return int(int64_t(min) + int64_t(r % span));
}
