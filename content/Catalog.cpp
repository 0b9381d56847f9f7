/*
 * Looks up component makers and prefab builders by name in two maps and runs what it finds. An
 * unknown name gives null, which the caller must check.
 */
#include "content/Catalog.h"

std::unique_ptr<Component> Catalog::MakeComponent(const std::string& type) const {
    auto it = components.find(type);
    return it == components.end() ? nullptr : it->second();
}

// The pointer leads into the map, so it must not outlive the catalog.
const Catalog::Prefab* Catalog::FindPrefab(const std::string& kind) const {
    auto it = prefabs.find(kind);
    return it == prefabs.end() ? nullptr : &it->second;
}

GameObject* Catalog::BuildPrefab(const std::string& kind, World& world, Transform* parent) const {
    const Prefab* prefab = FindPrefab(kind);
    if (!prefab) return nullptr;
    GameObject* built = prefab->build(world, parent);
    // The placing step runs only on an object that was really built, and only if the prefab has
    // one.
    if (built && prefab->placed) prefab->placed(*built);
    return built;
}

std::vector<std::string> Catalog::PrefabKinds() const {
    std::vector<std::string> kinds;
    for (const auto& [kind, prefab] : prefabs) kinds.push_back(kind);
    return kinds;
}

std::vector<std::string> Catalog::KindsOwning(const std::string& type) const {
    std::vector<std::string> kinds;
    // The map is walked in key order, so the kinds come out sorted by name.
    for (const auto& [kind, prefab] : prefabs)
        for (const std::string& owned : prefab.owns)
            if (owned == type) kinds.push_back(kind);
    return kinds;
}

std::vector<std::string> Catalog::ComponentTypes() const {
    std::vector<std::string> types;
    for (const auto& [type, maker] : components) types.push_back(type);
    return types;
}
