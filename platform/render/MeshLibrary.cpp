/*
 * Hands out one shared mesh per name: Get returns the mesh already stored and ignores build, or
 * else stores a new one still unbuilt.
 */
#include "platform/render/MeshLibrary.h"

MeshPtr MeshLibrary::Get(std::string_view name, const std::function<void(MeshBuilder&)>& build) {
    if (MeshPtr found = Find(name)) return found;
    MeshPtr made = std::make_shared<const Mesh>(std::string(name), build);  // built when first read
    meshes.emplace(std::string(name), made);
    return made;
}

MeshPtr MeshLibrary::Find(std::string_view name) const {
    auto it = meshes.find(name);
    return it == meshes.end() ? nullptr : it->second;
}
