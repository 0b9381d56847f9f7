/*
 * Ties a renderer to the world's render list as it is enabled and disabled, and carries its look
 * through field visits and copies.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderList.h"

Material& MeshRenderer::material() {
    if (materials.empty()) materials.emplace_back();
    return materials.front();
}

void MeshRenderer::VisitFields(FieldVisitor& visitor) {
    Material& first = material();
    VisitField(visitor, "color", first.color);
    VisitField(visitor, "picture", first.picture);
    VisitField(visitor, "castShadow", castShadow);
    VisitField(visitor, "shadowRadius", shadowRadius);
}

// The mesh is shared but the materials are copied, so tinting one renderer leaves the other alone.
// listSlot is left out: a copied slot would make RenderList::Add skip the new renderer.
void MeshRenderer::CopyFieldsFrom(const Component& source) {
    const auto& from = static_cast<const MeshRenderer&>(source);
    mesh = from.mesh;
    materials = from.materials;
    castShadow = from.castShadow;
    shadowRadius = from.shadowRadius;
}

void MeshRenderer::OnEnable() { world().Get<RenderList>().Add(this); }

void MeshRenderer::OnDisable() {
    if (RenderList* list = world().Find<RenderList>()) list->Remove(this);
}
