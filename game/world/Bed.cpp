/*
 * Each step's completion callback starts the next, so control runs from the delayed GoodObj
 * through Land and Settle to Ready. The four timed stages are 0.5 s of growth, 0.2 s of drop, 0.3
 * s of squash and 1 s of settling.
 */
#include "game/world/Bed.h"

#include "game/core/ObjectPool.h"
#include "game/hud/UIManager.h"
#include "game/world/Good.h"
#include "platform/physics/MeshCollider.h"
#include "platform/tween/Tween.h"

namespace {

// The last step: the node takes hits again.
void Ready(GameObject* node) {
    if (Good* good = node->GetComponent<Good>(); good && good->eff) good->eff->SetActive(true);
    // Good::Break turned the collider off. Turning it on last keeps hits out while the chain still
    // moves and scales the node.
    if (auto* collider = node->GetComponent<MeshCollider>()) collider->SetEnabled(true);
}

void Settle(Transform* t) {
    Tweens::Scale(t, Vector3(1), 1).SetEase(Ease::OutBack).OnComplete(t, [t] { Ready(t->gameObject()); });
}

void Land(Transform* t) {
    World& world = t->world();
    UIManager* ui = UIManager::Instance(world);
    ObjectPool::Instance(world).Spawn("Fall", ui ? ui->fall.Get() : nullptr, t->localPosition() + Vector3(0, 0.7f, 0),
                                 t->parent());
    Tweens::Scale(t, Vector3(1.2f, 1, 1.2f), 0.3f).SetEase(Ease::Linear).OnComplete(t, [t] { Settle(t); });
}

}  // namespace

void Bed::OnEnable() { Invoke(&Bed::GoodObj, restoreDelay); }

// Every step is a tween of the node itself, so the chain needs nothing of the hidden wreck.
void Bed::GoodObj() {
    if (!good) return;
    good->SetActive(true);
    gameObject()->SetActive(false);
    Transform* t = good->transform();
    Tweens::MoveY(t, t->position().y + 2, 0.2f).SetEase(Ease::Linear);
    // This tween outlasts the 0.2 s rise, so the drop of 2 starts from full height and ends where
    // the node stood.
    Tweens::Scale(t, Vector3(0.8f, 1, 0.8f), 0.5f).SetEase(Ease::Linear).OnComplete(t, [t] {
        Tweens::MoveY(t, t->position().y - 2, 0.2f).SetEase(Ease::Linear).OnComplete(t, [t] { Land(t); });
    });
}
