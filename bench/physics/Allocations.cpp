/*
 * Replaces global allocation operators and Bullet's allocation hook, so that requests through them
 * bump one atomic counter before going to malloc; callers subtract two readings of Count.
 */
#include "bench/physics/Allocations.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> made{0};
}

uint64_t Allocations::Count() { return made.load(std::memory_order_relaxed); }

namespace {

// Bullet allocates through its own hook, not operator new; count those too. Both free with free().
void* BulletAllocate(size_t size) {
    made.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
// The comma expression gives the variable a value, so the hook is installed while globals are
// initialized.
const bool hooked = (btAlignedAllocSetCustom(BulletAllocate, std::free), true);

}  // namespace

void* operator new(std::size_t size) {
    made.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    made.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
