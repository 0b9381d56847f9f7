#include "platform/base/Object.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace ObjectTable {
SMASH_CONSTINIT Directory directory;

uint32_t TakeNumber() {
    for (uint32_t w = 1; w < worldCount; ++w) {
        Table& t = directory.tables[w];
        if (!t.taken && t.live == 0) {
            t.taken = true;
            return w;
        }
    }
    std::fprintf(stderr, "more than %u worlds at once: no object table is free\n", unsigned(worldCount - 1));
    std::abort();
}

void GiveBackNumber(uint32_t world) {
    if (world != 0) directory.tables[world].taken = false;
}
}  // namespace ObjectTable

namespace {
using Slot = ObjectTable::Slot;
constexpr uint32_t mostSlots = 1u << 24;   // what an id's index holds
}  // namespace

Object::Object() { Enter(ObjectTable::directory.making); }

Object::Object(uint32_t world) { Enter(world); }

Object::~Object() { Leave(); }

void Object::Enter(uint32_t world) {
    ObjectTable::Table& t = ObjectTable::directory.tables[world];
    if (t.slots.empty()) t.slots.emplace_back();
    uint32_t index = t.firstFree;
    if (index != 0) {
        t.firstFree = t.slots[index].nextFree;
    } else {
        index = uint32_t(t.slots.size());
        if (index >= mostSlots) {
            std::fprintf(stderr, "more than %u objects in one world\n", unsigned(mostSlots - 1));
            std::abort();
        }
        t.slots.emplace_back();
    }
    Slot& slot = t.slots[index];
    slot.object = this;
    id.index = index;
    id.world = world;
    id.generation = slot.generation;
    ++t.live;
    ++ObjectTable::directory.live;
}

void Object::Leave() {
    ObjectTable::Table& t = ObjectTable::directory.tables[id.world];
    Slot& slot = t.slots[id.index];
    assert(slot.object == this);
    slot.object = nullptr;
    ++slot.generation;
    slot.nextFree = t.firstFree;
    t.firstFree = id.index;
    --t.live;
    --ObjectTable::directory.live;
}

void Object::MoveToWorld(uint32_t world) {
    if (id.world == world) return;
    Leave();
    Enter(world);
}

size_t Object::LiveCount() { return ObjectTable::directory.live; }
