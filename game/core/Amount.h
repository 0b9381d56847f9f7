#pragma once
// Resource amounts are 32-bit. Sums and doublings are worked out wide and held at the 32-bit
// limits, since an overflowing int is undefined behaviour rather than a wrap.

#include <cstdint>
#include <limits>

namespace Amount {

inline int Saturate(int64_t value) {
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    return int(value < lo ? lo : value > hi ? hi : value);
}

inline int Add(int a, int b) { return Saturate(int64_t(a) + b); }

}  // namespace Amount
