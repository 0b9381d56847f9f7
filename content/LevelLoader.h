#pragma once
// Builds objects from a level file:
//   {"objects": [{"name": "Player", "tag": "Player", "layer": 7, "active": true,
//                 "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                 "prefab": "hero",          (optional: built in code first; keeps its name unless given)
//                 "components": [{"type": "Good", "modelValue": 100, "bad": "Level/Wreck"}],
//                 "children": [...]}]}
// A component entry sets the fields of the object's component of that type, adding one if the
// object has none. References are paths from the level's root object (or from a root of the
// scene: "Canvas/Joystick"). A prefab's "placed" step runs after the entry's own values, before
// its children. Every bad entry is one log line naming the file and the object; the rest of the
// level is built all the same.

#include "content/Catalog.h"

#include <nlohmann/json.hpp>

#include <string>

class LevelLoader {
public:
    LevelLoader(World& world, const Catalog& catalog) : world(world), catalog(catalog) {}

    // The root object holding the level's objects; none only when the file cannot be read at all.
    GameObject* LoadFile(const std::string& path, const std::string& rootName);
    GameObject* LoadText(const std::string& text, const std::string& source, const std::string& rootName);
    bool HadErrors() const { return errors; }

private:
    void Build(const nlohmann::json& entry, Transform* parent, class JsonFields& fields, const std::string& path);

    World& world;
    const Catalog& catalog;
    bool errors = false;
};
