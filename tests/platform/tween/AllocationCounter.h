#pragma once
// Heap allocations made by this test program so far (global operator new is counted).

#include <cstddef>

size_t AllocationCount();
