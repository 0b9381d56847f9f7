#pragma once
// Counts calls of the global operator new (replaced in Allocations.cpp) and of Bullet's allocation
// hook, so the benchmarks can report allocations per query.

#include <cstdint>

namespace Allocations {
uint64_t Count();
}
