#include "platform/render/RenderList.h"

#include "platform/render/MeshRenderer.h"

// Each renderer knows its place, so joining and leaving cost the same however many are shown.
void RenderList::Add(MeshRenderer* renderer) {
    if (renderer->listSlot >= 0) return;
    renderer->listSlot = int32_t(renderers.size());
    renderers.push_back(renderer);
}

void RenderList::Remove(MeshRenderer* renderer) {
    const int32_t slot = renderer->listSlot;
    if (slot < 0) return;
    renderer->listSlot = -1;
    MeshRenderer* last = renderers.back();
    renderers.pop_back();
    if (last == renderer) return;
    renderers[size_t(slot)] = last;
    last->listSlot = slot;
}
