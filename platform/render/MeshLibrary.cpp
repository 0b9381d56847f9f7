/*
 * Looks a mesh up by name and, on a miss, builds and stores it; a known name ignores the build
 * function passed.
 */
#include "platform/render/MeshLibrary.h"

MeshPtr MeshLibrary::Get(std::string_view name, const std::function<void(MeshBuilder&)>& build) {
    if (MeshPtr found = Find(name)) return found;
    MeshBuilder builder;
    // Without a build function an empty mesh is stored.
    if (build) build(builder);
    MeshPtr made = builder.Build(std::string(name));
    meshes.emplace(std::string(name), made);
    return made;
}

MeshPtr MeshLibrary::Find(std::string_view name) const {
    auto it = meshes.find(name);
    return it == meshes.end() ? nullptr : it->second;
}
