#pragma once
// The meshes of a world by name, each built once on first use and shared by every renderer that
// shows it (templates, their pooled copies, every node of a kind).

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

    // The mesh of that name; build fills a builder the first time it is asked for.
    MeshPtr Get(std::string_view name, const std::function<void(MeshBuilder&)>& build);
    MeshPtr Find(std::string_view name) const;
    size_t Count() const { return meshes.size(); }

private:
    std::map<std::string, MeshPtr, std::less<>> meshes;
};
