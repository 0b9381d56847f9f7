#include "game/world/UiRotate.h"

#include "platform/camera/Camera.h"
#include "platform/ui/Canvas.h"

#include <vector>

namespace {

// The camera tagged "MainCamera", else the first active camera.
Camera* MainCamera(World& world) {
    std::vector<Camera*> cameras;
    world.FindObjectsOfType(cameras);
    for (Camera* c : cameras)
        if (c->enabled() && c->gameObject()->CompareTag("MainCamera")) return c;
    for (Camera* c : cameras)
        if (c->enabled()) return c;
    return nullptr;
}

}  // namespace

void UiRotate::Start() {
    Camera* camera = MainCamera(world());
    if (!camera) return;
    m_Camera = camera->transform();
    if (auto* canvas = GetComponent<Canvas>()) canvas->worldCamera = camera;
}

void UiRotate::LateUpdate() {
    if (m_Camera) transform()->SetRotation(Math::LookRotation(m_Camera->forward()));
}
