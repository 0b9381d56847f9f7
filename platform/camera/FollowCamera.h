#pragma once
// Keeps the camera at a fixed world offset from its target, easing towards it after the
// target has moved; without a target (none set, cleared, or destroyed) it stays where it is,
// so its position can be tweened. Follows in game time, after every update has moved the target.

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

class Transform;

class FollowCamera final : public ComponentOf<FollowCamera> {
public:
    Ref<Transform> target;               // none: stay put
    Vector3 offset{0, 10, -10};          // from the target, in world axes
    float smoothing = 5;                 // per second: the gap shrinks by e each 1/smoothing s; 0 snaps

    void SetTarget(Transform* newTarget) { target = newTarget; }
    void ClearTarget() { target = nullptr; }
    void SnapToTarget();                 // at the offset now, without easing

    // Flies the camera's own world position in game time (the default ease unless the caller sets
    // another). It stops following first: a target would pull the camera back every frame.
    Tween FlyTo(const Vector3& position, float duration);

    FIELDS(FollowCamera, target, offset, smoothing)
    RANGES(FollowCamera, {"smoothing", FieldRange::AtLeast(0)})

protected:
    void LateUpdate() override;
};
