#pragma once
// Every engine object (scene object or component) has an id: a slot index and a generation.
// The table maps ids to live objects; an id whose object is gone resolves to none, so a
// reference held past its target's destruction can never dangle.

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

    static Object* Resolve(ObjectId id);  // none once the object is gone
    static size_t LiveCount();

private:
    ObjectId id;
};

struct ObjectIdHash {
    size_t operator()(ObjectId id) const { return (uint64_t(id.generation) << 32) ^ id.index; }
};
