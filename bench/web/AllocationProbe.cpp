// Linked only into the counting page that bench/web/run measures: the page opens a count of the
// main thread's heap allocations (operator new, through tests/support/AllocationCounter) and
// reads it a number of frames later.
#include "tests/support/AllocationCounter.h"

#include <emscripten/emscripten.h>
#include <optional>

namespace {
std::optional<AllocationCounter::Scope> counting;
}

extern "C" {
EMSCRIPTEN_KEEPALIVE void smash_count_start() {
    AllocationCounter::Reset();
    if (!counting) counting.emplace();
}
EMSCRIPTEN_KEEPALIVE double smash_count_read() { return double(AllocationCounter::Count()); }
}
