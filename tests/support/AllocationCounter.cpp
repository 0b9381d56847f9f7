/*
 * Replaces the global operator new and delete with versions built on malloc and free that can
 * count allocations. The new operators go through Allocate or AllocateAligned, which call the
 * file-local Count when the calling thread has a scope open. The running total and the observer
 * are shared by all threads, while the scope depth belongs to each thread.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t> counted{0};
// A depth, not a flag, so nested scopes on a thread keep counting until the outermost one closes.
thread_local int scopes = 0;
std::atomic<void (*)()> observed{nullptr};

// Set SMASH_ALLOC_TRAP=N in the environment to stop a debugger at the Nth counted allocation.
uint64_t TrapAt() {
    static const uint64_t at = [] {
        const char* text = std::getenv("SMASH_ALLOC_TRAP");
        // Unset gives 0, which matches no allocation because numbering starts at 1.
        return text ? std::strtoull(text, nullptr, 10) : 0;
    }();
    return at;
}

void Count() {
    // The atomic add gives racing threads distinct numbers, so only one of them hits the trap.
    const uint64_t n = counted.fetch_add(1, std::memory_order_relaxed) + 1;
    if (n == TrapAt()) std::raise(SIGTRAP);
    if (void (*observer)() = observed.load(std::memory_order_relaxed)) observer();
}

void* Allocate(std::size_t size) {
    if (scopes > 0) Count();
    // malloc(0) may return null, which would be mistaken for running out of memory.
    if (size == 0) size = 1;
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (scopes > 0) Count();
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc expects a multiple of the alignment, so the size is rounded up: 20 bytes at
    // alignment 16 become 32.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace

namespace AllocationCounter {
Scope::Scope() { ++scopes; }
Scope::~Scope() { --scopes; }
uint64_t Count() { return counted.load(); }
// Numbering for the trap restarts here too.
void Reset() { counted = 0; }
void OnCount(void (*observer)()) { observed = observer; }
}  // namespace AllocationCounter

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would end the program, so failure becomes null.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// free releases both malloc and aligned_alloc memory, so every form of delete can ignore size and
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
