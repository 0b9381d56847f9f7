// Linked only into the counting page that bench/web/run measures and tests/web/allocations.test.mjs
// plays: the page opens a count of the main thread's heap allocations (operator new, through
// tests/support/AllocationCounter) and closes it a number of frames later; what the page reads in
// between (a dump) is made with the count closed. With stacks asked for, each counted
// allocation's stack is kept in Module.smashAllocationStacks (the page keeps its functions' names).
#include "tests/support/AllocationCounter.h"

#include <emscripten/emscripten.h>
#include <optional>

namespace {
std::optional<AllocationCounter::Scope> counting;

void KeepStack() {
    EM_ASM({ (Module.smashAllocationStacks = Module.smashAllocationStacks || []).push(new Error().stack); });
}
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void smash_count_reset() { AllocationCounter::Reset(); }
// Counts from here on, on top of what was counted before.
EMSCRIPTEN_KEEPALIVE void smash_count_open(int withStacks) {
    AllocationCounter::OnCount(withStacks ? KeepStack : nullptr);
    if (!counting) counting.emplace();
}
// Stops counting; what was counted so far.
EMSCRIPTEN_KEEPALIVE double smash_count_close() {
    counting.reset();
    AllocationCounter::OnCount(nullptr);
    return double(AllocationCounter::Count());
}
}
