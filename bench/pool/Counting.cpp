// Every allocation of the main thread, where the pool bench runs, from start to end.

#include "tests/support/AllocationCounter.h"

#include <cstdint>

namespace {
const AllocationCounter::Scope counting;
}

uint64_t HeapAllocations() { return AllocationCounter::Count(); }
