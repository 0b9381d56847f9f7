#pragma once
// What a level file can name: component types (made by name) and prefab kinds (built in code).
// It knows no type of its own: whoever reads levels fills one (the game's is GameCatalog()).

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
        PrefabPlaced placed;             // may be empty
        std::vector<std::string> owns;   // component types a level sets only on this kind's object
    };

    template <class T> void AddComponent() {
        components[std::string(T::typeName)] = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    // owns: the component types that need what this builder puts around them (a hero's colliders,
    // animator and aim points), so that a level may set them on this kind's object but never add
    // them to another.
    void AddPrefab(std::string kind, PrefabBuilder build, PrefabPlaced placed = {}, std::vector<std::string> owns = {}) {
        prefabs[std::move(kind)] = Prefab{std::move(build), std::move(placed), std::move(owns)};
    }

    std::unique_ptr<Component> MakeComponent(const std::string& type) const; // none for an unknown type
    const Prefab* FindPrefab(const std::string& kind) const;
    // Builds a prefab outside a level file, as a level entry with no values would; none for an unknown kind.
    GameObject* BuildPrefab(const std::string& kind, World& world, Transform* parent = nullptr) const;
    std::vector<std::string> PrefabKinds() const;
    // The kinds that own a component type; none when any object may have one.
    std::vector<std::string> KindsOwning(const std::string& type) const;
    std::vector<std::string> ComponentTypes() const;

private:
    std::map<std::string, ComponentMaker> components;
    std::map<std::string, Prefab> prefabs;
};
