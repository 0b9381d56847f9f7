#pragma once
// Counts the heap allocations made on one thread while a scope is open: a program that links
// this replaces the global operator new, so every allocation of the game's and the standard
// library's code on that thread is seen. Other threads (a store's commit, a clip being drawn)
// are not counted.

#include <cstdint>

namespace AllocationCounter {

struct Scope {
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

uint64_t Count();        // allocations counted so far, on every thread that opened a scope
void Reset();
// Called at each counted allocation (none: nullptr), to find where it was made (a stack taken
// in a page without a debugger). It must not allocate itself.
void OnCount(void (*observer)());

}  // namespace AllocationCounter
