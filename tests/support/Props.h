#pragma once
// Fences and doors as the level builds them, for test scenes.

#include "game/world/Disappear.h"
#include "game/world/Fence.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/scene/All.h"

namespace TestProps {

inline Fence* AddFence(World& world, int needLevel, const Vector3& at) {
    GameObject* go = world.CreateGameObject("fence");
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider>();
    Fence* fence = go->AddComponent<Fence>();
    fence->needLevel = needLevel;
    return fence;
}

// The door's collider object under the object that carries its visible mesh.
inline Disappear* AddDoor(World& world, const Vector3& at) {
    GameObject* mesh = world.CreateGameObject("DoorMesh");
    mesh->transform()->SetPosition(at);
    GameObject* go = world.CreateGameObject("Door", mesh->transform());
    go->AddComponent<MeshCollider>()->SetMesh(CollisionMesh::Box(Vector3(1)));
    return go->AddComponent<Disappear>();
}

}  // namespace TestProps
