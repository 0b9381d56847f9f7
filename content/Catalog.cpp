#include "content/Catalog.h"

#include "content/GameTypes.h"

std::unique_ptr<Component> Catalog::MakeComponent(const std::string& type) const {
    auto it = components.find(type);
    return it == components.end() ? nullptr : it->second();
}

const Catalog::PrefabBuilder* Catalog::FindPrefab(const std::string& kind) const {
    auto it = prefabs.find(kind);
    return it == prefabs.end() ? nullptr : &it->second;
}

const Catalog& Catalog::Game() {
    static const Catalog catalog = [] {
        Catalog c;
        AddGameTypes(c);
        return c;
    }();
    return catalog;
}
