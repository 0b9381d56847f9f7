#include "game/world/PathChild.h"

#include "game/util/BaseUtils.h"
#include "platform/tween/Tween.h"

using Main::Scripts::Utils::BaseUtils;

void PathChild::Awake() {
    pos = transform()->localPosition();
    scale = transform()->localScale();
}

void PathChild::OnEnable() { Invoke(&PathChild::Reset, 0.5f); }

void PathChild::Reset() {
    // Both ends are taken now: a hero that moves on during the flight is not followed.
    const Vector3 start = transform()->position();
    const Vector3 end = target ? target->position() : start;
    const std::vector<Vector3> points = BaseUtils::CreateBallPath(start, end, 4);
    Tweens::Path(transform(), points, 0.5f).SetEase(Ease::Linear);
    Tweens::Scale(transform(), Vector3(0), 0.5f)
        .SetEase(Ease::Linear)
        .SetLink(this)
        .OnComplete([this] {
            transform()->SetLocalPosition(pos);
            transform()->SetLocalScale(scale);
        });
}
