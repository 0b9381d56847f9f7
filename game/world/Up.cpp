#include "game/world/Up.h"

#include "game/core/ObjectPool.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// From the opacity the label was made with (the template's), so every reuse fades from it again.
Tween Fade(Graphic* graphic, float to, float duration) {
    if (!graphic) return {};
    const Ref<Graphic> target = graphic;
    return Tweens::Value(graphic->world(), graphic->color.a, to, duration,
                         [target](float a) {
                             if (target) target->color.a = a;
                         })
        .SetLink(graphic);
}

// Built once and kept, so a reuse allocates nothing; unscaled, like every stored tween.
Tween& Store(Tween& tween) { return tween.SetStored().SetRealTime().Pause(); }

}  // namespace

void Up::Awake() {
    textTween = Tweens::MoveLocalY(text ? text->transform() : nullptr, 0.8f, 3.0f);
    faceTween = Fade(text.Get(), 0, 3.0f);
    moneyTween = Fade(money.Get(), 0, 3.0f);
    Store(textTween);
    Store(faceTween);
    Store(moneyTween);
}

void Up::OnEnable() {
    textTween.Restart();
    faceTween.Restart();
    moneyTween.Restart();
    Invoke(&Up::UnSpawn, 3.0f);
}

void Up::UnSpawn() { ObjectPool::Instance(world()).UnSpawn(gameObject()); }
