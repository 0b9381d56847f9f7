#include "game/world/Disappear.h"

#include "game/core/GameModel.h"
#include "game/core/Save.h"
#include "game/world/Hero.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/RenderTweens.h"
#include "platform/tween/Tween.h"

void Disappear::Start() { _collider = GetComponent<MeshCollider>(); }

void Disappear::Tap() {
    const float size = world().random.Range(0.9f, 1.2f);
    Tweens::ScaleUniform(transform(), size, 0.2f).SetEase(Ease::Linear).OnComplete(this, &Disappear::HitStep);
}

void Disappear::HitStep() {
    // A squash started during this one goes back too, so that hit is not counted.
    Tweens::Rewind(transform());
    if (++tapNum < hitsToBreak) return;
    tapNum = 0;
    Break();
}

void Disappear::Break() {
    if (Hero* hero = GameModel::Provided<Hero>(world())) {
        const Save* save = Save::Instance(world());
        if (GameObject* weapon = hero->ArmsModel(save ? save->armsLevel : 1)) weapon->SetActive(false);
        hero->SwitchAnim(0);
    }
    if (_collider) world().Destroy(_collider.Get());
    // The parent carries the door's look. Without one the fade still times the door's end.
    const Ref<GameObject> door = gameObject();
    GameObject* frame = gameObject()->Parent();
    MeshRenderer* look = frame ? frame->GetComponent<MeshRenderer>() : nullptr;
    Tween fade = look ? RenderTweens::Fade(look, 0, 0.3f) : Tweens::Value(world(), 1, 0, 0.3f, [](float) {});
    fade.SetLink(gameObject()).OnComplete([door] {
        door->SetActive(false);
        if (GameObject* parent = door->Parent()) parent->SetActive(false);
    });
}
