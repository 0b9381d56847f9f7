#pragma once
// A level file read and checked whole, before anything is built: every object entry in build
// order (a parent before its children, siblings in file order, a subtree before the next
// sibling) with only the values that passed the checks. LevelReader makes it, LevelBuilder
// builds it.

#include "content/Catalog.h"
#include "platform/base/Log.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LevelPlan {
    static constexpr uint32_t none = UINT32_MAX;

    struct Component {
        std::string type;
        nlohmann::json values;                  // checked field values, without "type" and "enabled"
        std::optional<bool> enabled;
    };
    struct Object {
        uint32_t parent = none;                 // the entry this one is a child of; none at the top
        std::string name;                       // empty: the prefab's own name, or "GameObject"
        std::string prefabKind;                 // empty: a bare object
        const Catalog::Prefab* prefab = nullptr;  // in the catalog read with, which outlives the plan
        std::optional<std::string> tag;
        std::optional<int> layer;
        std::optional<bool> active;
        std::optional<Vector3> position, rotation, scale;
        std::vector<Component> components;
    };

    std::string source;                         // the file, for messages
    std::vector<Object> objects;
    std::string failure;                        // why the level cannot be built at all; empty if it can
    int errors = 0;                             // lines logged about the file

    bool Buildable() const { return failure.empty(); }
    // Marks the level as one that cannot be built, with one line in log.
    void Fail(Log& log, const std::string& message);
    size_t CountOf(const std::string& prefabKind) const;
    // The entry's path from the level root as the file names it ("Area1/Atm"; an entry without a
    // name goes by its prefab kind), cut short in the middle when very long.
    std::string PathOf(uint32_t index) const;
    std::string NameOf(uint32_t index) const;
    // The start of every line about the file: "level 'levels/tutorial.json': ".
    std::string Prefix() const { return "level '" + source + "': "; }
};
