#pragma once
// What a level file can name: component types (made by name) and prefab kinds (built in code).

#include "platform/scene/All.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class Catalog {
public:
    using ComponentMaker = std::unique_ptr<Component> (*)();
    using PrefabBuilder = std::function<GameObject*(World&, Transform* parent)>;

    template <class T>
    void AddComponent() {
        components[std::string(T::typeName)] = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    void AddPrefab(std::string kind, PrefabBuilder build) { prefabs[std::move(kind)] = std::move(build); }

    std::unique_ptr<Component> MakeComponent(const std::string& type) const;  // none for an unknown type
    const PrefabBuilder* FindPrefab(const std::string& kind) const;

    static const Catalog& Game();  // every type and prefab of the game

private:
    std::map<std::string, ComponentMaker> components;
    std::map<std::string, PrefabBuilder> prefabs;
};
