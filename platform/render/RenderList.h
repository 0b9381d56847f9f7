#pragma once
// The mesh renderers that are enabled and active, for the renderer to walk each frame without
// searching the scene. A renderer joins in OnEnable and leaves in OnDisable, so the list never
// holds one that is hidden or deleted.

#include "platform/scene/World.h"

#include <vector>

class MeshRenderer;

class RenderList final : public WorldSystem {
public:
    explicit RenderList(World&) {}
    void Run(Phase) override {}

    const std::vector<MeshRenderer*>& Renderers() const { return renderers; }
    void Add(MeshRenderer* renderer);
    void Remove(MeshRenderer* renderer);

private:
    std::vector<MeshRenderer*> renderers;  // in no particular order
};
