#pragma once
// The meshes of a world by name, each shared by every renderer that shows it (templates, their
// pooled copies, every node of a kind) and built once, the first time its data is read.

#include "platform/render/MeshBuilder.h"
#include "platform/scene/World.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

class MeshLibrary final : public WorldSystem {
public:
    explicit MeshLibrary(World&) {}
    void Run(Phase) override {}

    // The mesh of that name; build fills a builder the first time its data is read, so it is kept
    // and must hold copies of what it uses, not references.
    MeshPtr Get(std::string_view name, const std::function<void(MeshBuilder&)>& build);
    MeshPtr Find(std::string_view name) const;
    size_t Count() const { return meshes.size(); }

private:
    std::map<std::string, MeshPtr, std::less<>> meshes;
};
