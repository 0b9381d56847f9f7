#include "game/world/PathChild.h"

#include "game/core/GameModel.h"
#include "game/util/BaseUtils.h"
#include "game/world/Hero.h"
#include "platform/tween/Tween.h"

using Main::Scripts::Utils::BaseUtils;

void PathChild::Awake() {
    pos = transform()->localPosition();
    scale = transform()->localScale();
}

void PathChild::OnEnable() { Invoke(&PathChild::Reset, 0.5f); }

// The hero's aim point unless the scene named one: a burst placed by a level file is never
// given a target, and must still fly into the hero.
Transform* PathChild::Aim() const {
    if (target) return target.Get();
    const Hero* hero = GameModel::Provided<Hero>(world());
    return hero ? hero->Aim() : nullptr;
}

void PathChild::Reset() {
    // Both ends are taken now: a hero that moves on during the flight is not followed.
    const Vector3 start = transform()->position();
    const Transform* aim = Aim();
    const Vector3 end = aim ? aim->position() : start;
    const BaseUtils::BallPath points = BaseUtils::CreateBallPath(start, end, 4);
    Tweens::Path(transform(), points, 0.5f).SetEase(Ease::Linear);
    Tweens::Scale(transform(), Vector3(0), 0.5f)
        .SetEase(Ease::Linear)
        .OnComplete(this, [this] {
            transform()->SetLocalPosition(pos);
            transform()->SetLocalScale(scale);
        });
}
