/*
 * Counts heap allocations per thread by replacing the global operator new and wrapping SQLite's
 * allocator, passing each request on to the real one. SQLite accepts a new allocator only before
 * it is initialised, so a static initialiser installs the wrapper.
 */
#include "tests/platform/store/AllocationCounter.h"

#include <sqlite3.h>

#include <cstdlib>
#include <new>

namespace {

thread_local size_t allocations = 0;
thread_local size_t sqliteAllocations = 0;

sqlite3_mem_methods system;

void* CountedMalloc(int size) {
    ++sqliteAllocations;
    return system.xMalloc(size);
}

void* CountedRealloc(void* p, int size) {
    ++sqliteAllocations;
    return system.xRealloc(p, size);
}

// Before SQLite starts: wrap its allocator.
const bool wrapped = [] {
    sqlite3_config(SQLITE_CONFIG_GETMALLOC, &system);
    sqlite3_mem_methods counted = system;
    // Just these two are replaced; freeing stays with SQLite's own functions, since the blocks
    // come from them unchanged.
    counted.xMalloc = CountedMalloc;
    counted.xRealloc = CountedRealloc;
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &counted) == SQLITE_OK;
}();

}  // namespace

size_t ThreadAllocations() { return allocations; }
size_t ThreadSqliteAllocations() { return wrapped ? sqliteAllocations : 0; }

void* operator new(size_t size) {
    ++allocations;
    // malloc(0) may return null, which would look like a failure here.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
