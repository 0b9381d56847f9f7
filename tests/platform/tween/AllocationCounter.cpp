/*
 * Replaces the program's global new and delete with malloc and free, adding one to a running total
 * per allocation that is never reset, so a caller compares two readings.
 */
#include "tests/platform/tween/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
size_t allocations = 0;
}

size_t AllocationCount() { return allocations; }

void* operator new(size_t size) {
    ++allocations;
    // A zero-byte request asks for 1 byte, because malloc(0) may return null and that would be
    // taken for a failure.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
