#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "content/prefabs/Looks.h"
#include "platform/physics/BoxCollider.h"

using namespace PrefabKit;

// A crate or barrier: it stops the hero and takes bullets.
GameObject* BuildObstacle(World& world, Transform* parent) {
    GameObject* go = world.CreateGameObject("Obstacle", parent);
    Assembly assembly(go);
    go->tag = "Obstacle";
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(Vector3(2, 2, 2));
    box->SetCenter(Vector3(0, 1, 0));
    Look(go, PrefabKind::obstacle, Looks::Obstacle);
    return go;
}
