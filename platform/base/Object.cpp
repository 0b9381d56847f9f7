#include "platform/base/Object.h"

#include <cassert>

namespace ObjectTable {
SMASH_CONSTINIT Table table;
}

namespace {
ObjectTable::Table& Table() { return ObjectTable::table; }
using Slot = ObjectTable::Slot;
}  // namespace

Object::Object() {
    ObjectTable::Table& t = Table();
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
    id = {index, slot.generation};
    ++t.live;
}

Object::~Object() {
    ObjectTable::Table& t = Table();
    Slot& slot = t.slots[id.index];
    assert(slot.object == this);
    slot.object = nullptr;
    ++slot.generation;
    slot.nextFree = t.firstFree;
    t.firstFree = id.index;
    --t.live;
}

size_t Object::LiveCount() { return Table().live; }
