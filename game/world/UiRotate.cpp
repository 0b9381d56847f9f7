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
    if (!m_Camera) return;
    // The facing depends on the camera's turn alone: a follow camera gliding, or the label carried
    // along, leaves it as it is.
    Transform& self = *transform();
    const Quaternion camera = m_Camera->rotation();
    if (camera == cameraSeen && self.rotation() == selfSeen) return;
    self.SetRotation(Math::LookRotation(m_Camera->forward()));
    cameraSeen = camera;
    selfSeen = self.rotation();
}
