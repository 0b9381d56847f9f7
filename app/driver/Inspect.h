#pragma once
// What the automation script prints of a running game: the state dump, one object, the tree.
// Every output is one JSON line (the tree: one line an object), stable in its keys and order,
// so that two runs of a script can be compared byte for byte. docs/automation.md has the schema.

#include "platform/scene/All.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <ostream>

class Inspector {
public:
    explicit Inspector(World& world) : world(world) {}

    nlohmann::ordered_json Dump();            // the log lines are those since the last dump
    static nlohmann::ordered_json Describe(GameObject& object);
    void Tree(std::ostream& out) const;

    static nlohmann::ordered_json Fields(Component& component);
    static nlohmann::ordered_json Vector(const Vector3& v);

private:
    World& world;
    uint64_t logSeen = 0;
};
