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
    const Quaternion view = m_Camera->rotation();
    const Transform* parent = t->parent();
    const Quaternion under = parent ? parent->rotation() : Math::Identity();
    if (view == madeForView && under == madeUnder && t->localRotation() == made) return;
    t->SetRotation(Math::LookRotation(view * Math::Forward));
    madeForView = view;
    madeUnder = under;
    made = t->localRotation();
}
