#include "content/prefabs/Looks.h"
#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "platform/render/MeshRenderer.h"

using namespace PrefabKit;

// Only seen: the hero walks on the level's plane and past trees, which the level keeps at its edges.
GameObject* BuildGround(World& world, Transform* parent) {
    GameObject* go = world.CreateGameObject("Ground", parent);
    Look(go, PrefabKind::ground, Looks::Ground);
    return go;
}

GameObject* BuildTree(World& world, Transform* parent) {
    GameObject* go = world.CreateGameObject("Tree", parent);
    Look(go, PrefabKind::tree, Looks::Tree, true)->shadowRadius = 1.3f;
    return go;
}
