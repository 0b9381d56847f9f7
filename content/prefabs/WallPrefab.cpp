#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "content/prefabs/Looks.h"
#include "platform/physics/BoxCollider.h"

using namespace PrefabKit;

// A unit block; the level scales it to length. It reaches below the ground so that the hero's
// wall ray, cast from its feet, meets it.
GameObject* BuildWall(World& world, Transform* parent) {
    GameObject* go = world.CreateGameObject("Wall", parent);
    Assembly assembly(go);
    go->tag = "Wall";
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(Vector3(1, 4, 1));
    box->SetCenter(Vector3(0, 1, 0));
    Look(go, PrefabKind::wall, Looks::Wall);
    return go;
}
