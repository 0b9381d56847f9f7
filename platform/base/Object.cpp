/*
 * Gives each object a slot in one global table and an id made of the slot's index and stamp.
 * Constructors enter the table, the destructor leaves it, and freed slots are linked for reuse
 * before the table grows. Leaving advances the stamp's generation, so an id copied earlier differs
 * from the slot's new stamp.
 */
#include "platform/base/Object.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace ObjectTable {
SMASH_CONSTINIT Table table;

// The search starts at 1, so 0 is never handed out.
uint32_t TakeNumber() {
    for (uint32_t w = 1; w < worldCount; ++w) {
        if (!table.taken[w]) {
            table.taken[w] = true;
            return w;
        }
    }
    std::fprintf(stderr, "more than %u worlds at once: no world number is free\n", unsigned(worldCount - 1));
    std::abort();
}

void GiveBackNumber(uint32_t world) { table.taken[world] = false; }
}  // namespace ObjectTable

namespace {
using Slot = ObjectTable::Slot;
constexpr uint32_t generationMask = (1u << 24) - 1;
}  // namespace

Object::Object() { Enter(ObjectTable::table.making); }

Object::Object(uint32_t world) { Enter(world); }

Object::~Object() { Leave(); }

void Object::Enter(uint32_t world) {
    ObjectTable::Table& t = ObjectTable::table;
    // Index 0 stays unused, since a firstFree of 0 means no slot is free.
    if (t.slots.empty()) t.slots.emplace_back();
    uint32_t index = t.firstFree;
    if (index != 0) {
        t.firstFree = t.slots[index].nextFree;
    } else {
        index = uint32_t(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& slot = t.slots[index];
    slot.object = this;
    assert(world < ObjectTable::worldCount);
    // World 2 with generation 5 gives 0x02000005.
    slot.stamp = (slot.stamp & generationMask) | world << 24;
    id = {index, slot.stamp};
    ++t.live;
}

void Object::Leave() {
    ObjectTable::Table& t = ObjectTable::table;
    Slot& slot = t.slots[id.index];
    assert(slot.object == this);
    slot.object = nullptr;
    // The next generation, of no world: 0 is skipped, so a slot's stamp never reads as none's.
    uint32_t generation = (slot.stamp + 1) & generationMask;
    if (generation == 0) generation = 1;
    slot.stamp = generation;
    slot.nextFree = t.firstFree;
    t.firstFree = id.index;
    --t.live;
}

void Object::MoveToWorld(uint32_t world) {
    if (id.world() == world) return;
    // Enter takes back the slot Leave just freed: the index stays, but the stamp changes, so ids
    // copied before the move go stale.
    Leave();
    Enter(world);
}

size_t Object::LiveCount() { return ObjectTable::table.live; }
