#include "platform/render/RenderList.h"

#include <algorithm>

void RenderList::Add(MeshRenderer* renderer) {
    if (std::find(renderers.begin(), renderers.end(), renderer) == renderers.end()) renderers.push_back(renderer);
}

void RenderList::Remove(MeshRenderer* renderer) {
    auto it = std::find(renderers.begin(), renderers.end(), renderer);
    if (it == renderers.end()) return;
    *it = renderers.back();
    renderers.pop_back();
}
