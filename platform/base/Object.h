#pragma once
// Every engine object (scene object or component) has an id: a slot index in the table of ids,
// the number of its world and a generation. The table maps ids to live objects; each slot is
// stamped with the world and generation of the object it holds, and an id resolves only where
// both match: an id whose object is gone resolves to none, so a reference held past its target's
// destruction can never dangle, and an id of one world never resolves to another world's object.

#include "platform/base/Compat.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct ObjectId {
    uint32_t index = 0;                  // 0 is none
    uint32_t stamp = 0;                  // the slot's generation (low 24 bits) and the world's number (high 8)
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
    uint32_t world() const { return stamp >> 24; }   // 0: made outside any world
    uint32_t generation() const { return stamp & 0xFFFFFF; }
};
static_assert(sizeof(ObjectId) == 8, "references and bound calls stay small");

class Object {
public:
    Object();                            // in the world being built (ObjectTable::Making), else none
    explicit Object(uint32_t world);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id; }

    static Object* Resolve(ObjectId id);  // none once the object is gone; inline below
    static size_t LiveCount();           // of every world

    // Moves the object to another world, under a new id: for a component made outside the
    // world it joins, before anything holds its id.
    void MoveToWorld(uint32_t world);

private:
    void Enter(uint32_t world);
    void Leave();

    ObjectId id;
};

struct ObjectIdHash {
    size_t operator()(ObjectId id) const { return (uint64_t(id.stamp) << 32) ^ id.index; }
};

// The table of ids, inline for Resolve: every reference and delayed call goes through it. A world
// takes a free number when made (World::Number) and gives it back when it ends; a slot's
// generation goes on counting whichever world uses it next, so an ended world's ids stay dead.
namespace ObjectTable {
inline constexpr uint32_t worldCount = 256;   // worlds alive at once, number 0 included
struct Slot {
    Object* object = nullptr;
    uint32_t stamp = 1;                  // the generation (low 24 bits) and world (high 8) of its object
    uint32_t nextFree = 0;
};
struct Table {
    std::vector<Slot> slots;             // slot 0 stays empty once made: id 0 is none
    uint32_t firstFree = 0;
    size_t live = 0;
    uint32_t making = 0;                 // the world whose components are being made
    bool taken[worldCount] = {};         // the world numbers in use
};
// Constant-initialised, so the lookup pays no guard.
extern SMASH_CONSTINIT Table table;

uint32_t TakeNumber();                   // for a new world; fails loudly when all are taken
void GiveBackNumber(uint32_t world);     // the world ended

// While alive, objects made without a world of their own (components) join this one.
class Making {
public:
    explicit Making(uint32_t world) : before(table.making) { table.making = world; }
    ~Making() { table.making = before; }
    Making(const Making&) = delete;
    Making& operator=(const Making&) = delete;

private:
    uint32_t before;
};
}  // namespace ObjectTable

inline Object* Object::Resolve(ObjectId id) {
    const ObjectTable::Table& t = ObjectTable::table;
    // An unsigned index below the size: id 0 is never live, so its slot needs no test of its own.
    if (id.index >= t.slots.size()) return nullptr;
    const ObjectTable::Slot& slot = t.slots[id.index];
    return slot.stamp == id.stamp ? slot.object : nullptr;
}
