/*
 * A routine started on each enable sleeps before every look at the particles, so even an effect
 * that is already empty stays for half a second.
 */
#include "game/world/CFX_AutoDestructShurikenOne.h"

#include "game/core/ObjectPool.h"
#include "platform/particles/ParticleSystem.h"

void CFX_AutoDestructShurikenOne::OnEnable() { StartCoroutine(CheckIfAlive()); }

Routine CFX_AutoDestructShurikenOne::CheckIfAlive() {
    const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
    if (!system) co_return;
    while (true) {
        co_await WaitForSeconds{0.5f};
        // The particle system may have been destroyed during the wait.
        if (!system) co_return;
        if (system->IsAlive(true)) continue;
        // Either way the object goes inactive, which ends this routine too.
        if (OnlyDeactivate) gameObject()->SetActive(false);
        else ObjectPool::Instance(world()).UnSpawn(gameObject());
        co_return;
    }
}
