#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "content/prefabs/Looks.h"
#include "game/world/Fence.h"
#include "platform/physics/BoxCollider.h"

using namespace PrefabKit;

// The hero knows a fence by its name, so the object keeps it.
GameObject* BuildFence(World& world, Transform* parent) {
    GameObject* go = world.CreateGameObject("fence", parent);
    Assembly assembly(go);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(Vector3(4, 2, 0.4f));
    box->SetCenter(Vector3(0, 1, 0));
    go->AddComponent<Fence>()->needLevel = 2;
    Look(go, PrefabKind::fence, Looks::Fence);
    return go;
}
