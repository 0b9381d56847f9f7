#pragma once
// Every engine object (scene object or component) has an id: a slot index and a generation.
// The table maps ids to live objects; an id whose object is gone resolves to none, so a
// reference held past its target's destruction can never dangle.

#include "platform/base/Compat.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct ObjectId {
    uint32_t index = 0;                  // 0 is none
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id; }

    static Object* Resolve(ObjectId id);  // none once the object is gone; inline below
    static size_t LiveCount();

private:
    ObjectId id;
};

struct ObjectIdHash {
    size_t operator()(ObjectId id) const { return (uint64_t(id.generation) << 32) ^ id.index; }
};

// The table of ids, inline for Resolve: every reference and delayed call goes through it.
namespace ObjectTable {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};
struct Table {
    std::vector<Slot> slots;             // slot 0 stays empty once made: id 0 is none
    uint32_t firstFree = 0;
    size_t live = 0;
};
// Constant-initialised, so the lookup pays no guard.
extern SMASH_CONSTINIT Table table;
}  // namespace ObjectTable

inline Object* Object::Resolve(ObjectId id) {
    const ObjectTable::Table& t = ObjectTable::table;
    // An unsigned index below the size: id 0 is never live, so its slot needs no test of its own.
    if (id.index >= t.slots.size()) return nullptr;
    const ObjectTable::Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}
