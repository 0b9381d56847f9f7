#include "game/world/Paths.h"

#include "game/core/ObjectPool.h"

void Paths::Awake() {
    scaleTween = Tweens::Scale(transform(), Vector3(1), 0.5f).SetStored().SetRealTime().Pause();
}

void Paths::OnEnable() {
    scaleTween.Restart();
    Invoke(&Paths::Reset, 1.0f);
}

// Shrunk back to nothing so the next spawn pops up from the template's size again.
void Paths::Reset() {
    transform()->SetLocalScale(Vector3(0));
    ObjectPool::Instance(world()).UnSpawn(gameObject());
}
