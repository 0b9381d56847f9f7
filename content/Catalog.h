#pragma once
// What a level file can name: component types (made by name) and prefab kinds (built in code).

#include "platform/scene/All.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Catalog {
public:
    using ComponentMaker = std::unique_ptr<Component> (*)();
    using PrefabBuilder = std::function<GameObject*(World&, Transform* parent)>;
    // Runs once a level entry has named and placed the built object and set its components, for
    // parts that must stand beside the object rather than below it (a node's wreck).
    using PrefabPlaced = std::function<void(GameObject& built)>;
    struct Prefab {
        PrefabBuilder build;
        PrefabPlaced placed; // may be empty
    };

    template <class T> void AddComponent() {
        components[std::string(T::typeName)] = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    void AddPrefab(std::string kind, PrefabBuilder build, PrefabPlaced placed = {}) {
        prefabs[std::move(kind)] = Prefab{std::move(build), std::move(placed)};
    }

    std::unique_ptr<Component> MakeComponent(const std::string& type) const; // none for an unknown type
    const Prefab* FindPrefab(const std::string& kind) const;
    // Builds a prefab outside a level file, as a level entry with no values would; none for an unknown kind.
    GameObject* BuildPrefab(const std::string& kind, World& world, Transform* parent = nullptr) const;
    std::vector<std::string> PrefabKinds() const;
    std::vector<std::string> ComponentTypes() const;

    static const Catalog& Game(); // every type and prefab of the game

private:
    std::map<std::string, ComponentMaker> components;
    std::map<std::string, Prefab> prefabs;
};
