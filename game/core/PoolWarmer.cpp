/*
 * Fills the world's pool from the entries, then reserves child and canvas room to match.
 */
#include "game/core/PoolWarmer.h"

#include "game/core/ObjectPool.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

void PoolWarmer::Start() {
    ObjectPool& pool = ObjectPool::Instance(world());
    for (const Entry& e : entries) {
        pool.Prewarm(e.key, e.model.Get(), e.parent.Get(), e.count);
        for (const Ref<Transform>& host : e.hosts)
            if (Transform* t = host.Get()) t->ReserveChildren(e.count);
    }
    // Counted after the prewarming with inactive objects included, so hidden copies parked under
    // the scene's roots add their canvases.
    std::vector<Canvas*> canvases;
    for (const Transform* root : world().ActiveScene().roots) root->gameObject()->GetComponentsInChildren(canvases, true);
    world().Get<Screen>().ReserveCanvases(canvases.size());
}
