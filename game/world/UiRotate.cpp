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
    Transform* t = transform();
    const Vector3 look = m_Camera->forward();
    const Transform* parent = t->parent();
    const Quaternion under = parent ? parent->rotation() : Math::Identity();
    if (look == madeForLook && under == madeUnder && t->localRotation() == made) return;
    t->SetRotation(Math::LookRotation(look));
    madeForLook = look;
    madeUnder = under;
    made = t->localRotation();
}
