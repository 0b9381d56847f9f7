#include "platform/camera/FollowCamera.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <cmath>

void FollowCamera::SnapToTarget() {
    if (Transform* t = target) transform()->SetPosition(t->position() + offset);
}

Tween FollowCamera::FlyTo(const Vector3& position, float duration) {
    ClearTarget();
    return Tweens::Move(transform(), position, duration);
}

void FollowCamera::LateUpdate() {
    Transform* t = target;
    if (!t) return;
    const Vector3 goal = t->position() + offset;
    if (smoothing <= 0) {
        transform()->SetPosition(goal);
        return;
    }
    // exp keeps the easing the same at any frame rate: n frames of dt shrink the gap like one of n dt.
    const float keep = std::exp(-smoothing * world().time.deltaTime());
    transform()->SetPosition(goal + (transform()->position() - goal) * keep);
}
