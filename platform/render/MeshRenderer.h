#pragma once
// Shows a mesh at its object's placement while the object is active and the component enabled.
// The first material colours the whole mesh, so a fade of it fades everything the renderer draws.
// A renderer that casts a shadow gets a soft round blob on the ground below it.

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/All.h"

#include <vector>

class MeshRenderer final : public ComponentOf<MeshRenderer> {
public:
    MeshPtr mesh;
    std::vector<Material> materials{Material{}};
    bool castShadow = false;
    float shadowRadius = 0.8f;                  // world units, before the object's scale

    Material& material();                       // the first, made when the list is empty
    const Material* firstMaterial() const { return materials.empty() ? nullptr : &materials.front(); }
    bool IsTransparent() const { return firstMaterial() && firstMaterial()->color.a < 0.999f; }

    // Level files tune the first material as "color" and "picture".
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void CopyFieldsFrom(const Component& source) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderList;
    int32_t listSlot = -1;                      // where it stands in the render list; -1: not in it
};
