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
    Transform& self = *transform();
    if (m_Camera->Version() == cameraSeen && self.Version() == selfSeen) return;  // neither moved
    self.SetRotation(Math::LookRotation(m_Camera->forward()));
    // Read back, so the next move of the label or of any of its parents counts as a change.
    self.rotation();
    cameraSeen = m_Camera->Version();
    selfSeen = self.Version();
}
