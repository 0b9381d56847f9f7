#include "game/world/UiRotate.h"

#include "platform/camera/Camera.h"
#include "platform/ui/Canvas.h"

void UiRotate::Start() {
    Camera* camera = Camera::main(world());
    if (!camera) return;
    m_Camera = camera->transform();
    if (auto* canvas = GetComponent<Canvas>()) canvas->worldCamera = camera;
}

void UiRotate::LateUpdate() {
    if (m_Camera) transform()->SetRotation(Math::LookRotation(m_Camera->forward()));
}
