#include "platform/base/Object.h"

#include <cassert>

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};

struct ObjectTable {
    std::vector<Slot> slots;             // slot 0 stays empty once made: id 0 is none
    uint32_t firstFree = 0;
    size_t live = 0;
};

// Constant-initialised, so the lookup on every reference pays no guard.
constinit ObjectTable table;

ObjectTable& Table() { return table; }

}  // namespace

Object::Object() {
    ObjectTable& t = Table();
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
    ObjectTable& t = Table();
    Slot& slot = t.slots[id.index];
    assert(slot.object == this);
    slot.object = nullptr;
    ++slot.generation;
    slot.nextFree = t.firstFree;
    t.firstFree = id.index;
    --t.live;
}

Object* Object::Resolve(ObjectId id) {
    const ObjectTable& t = Table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }
