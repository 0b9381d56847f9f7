#pragma once
// Heap allocations made on the calling thread so far: global operator new, and SQLite's own
// allocator (so that any SQLite work on the thread shows too).

#include <cstddef>

size_t ThreadAllocations();
size_t ThreadSqliteAllocations();
