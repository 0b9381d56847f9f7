#pragma once
// Every engine object (scene object or component) has an id: the number of its world, a slot
// index in that world's table and a generation. The tables map ids to live objects; an id whose
// object is gone resolves to none, so a reference held past its target's destruction can never
// dangle, and an id resolves only in the table of the world that made it.

#include "platform/base/Compat.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct ObjectId {
    uint32_t index : 24 = 0;             // the slot in its world's table; 0 is none
    uint32_t world : 8 = 0;              // the world's number; 0: made outside any world
    uint32_t generation = 0;
    bool operator==(const ObjectId& o) const {
        return index == o.index && world == o.world && generation == o.generation;
    }
    explicit operator bool() const { return index != 0; }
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

    // Moves the object to another world's table, under a new id: for a component made outside
    // the world it joins, before anything holds its id.
    void MoveToWorld(uint32_t world);

private:
    void Enter(uint32_t world);
    void Leave();

    ObjectId id;
};

struct ObjectIdHash {
    size_t operator()(ObjectId id) const {
        return (uint64_t(id.generation) << 32) ^ (uint64_t(id.world) << 24) ^ id.index;
    }
};

// The tables of ids, one per world number, inline for Resolve: every reference and delayed call
// goes through them. A world takes a free number when made (World::Number) and gives it back
// once it and its objects are gone; a table keeps its slots' generations when its number is taken
// again, so an id of an ended world never resolves in the world that follows it.
namespace ObjectTable {
inline constexpr uint32_t worldCount = 256;   // worlds alive at once, number 0 included
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};
struct Table {
    std::vector<Slot> slots;             // slot 0 stays empty once made: index 0 is none
    uint32_t firstFree = 0;
    size_t live = 0;
    bool taken = false;                  // a world holds the number
};
struct Directory {
    Table tables[worldCount];
    uint32_t making = 0;                 // the world whose objects are being made
    size_t live = 0;
};
// Constant-initialised, so the lookup pays no guard.
extern SMASH_CONSTINIT Directory directory;

uint32_t TakeNumber();                   // for a new world; fails loudly when all are taken
void GiveBackNumber(uint32_t world);     // the world ended; its number is free once its objects go

// While alive, objects made without a world of their own (components) join this one's table.
class Making {
public:
    explicit Making(uint32_t world) : before(directory.making) { directory.making = world; }
    ~Making() { directory.making = before; }
    Making(const Making&) = delete;
    Making& operator=(const Making&) = delete;

private:
    uint32_t before;
};
}  // namespace ObjectTable

inline Object* Object::Resolve(ObjectId id) {
    const ObjectTable::Table& t = ObjectTable::directory.tables[id.world];
    // An unsigned index below the size: index 0 is never live, so its slot needs no test of its own.
    if (id.index >= t.slots.size()) return nullptr;
    const ObjectTable::Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}
