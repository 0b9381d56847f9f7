#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "content/prefabs/Looks.h"
#include "game/world/Disappear.h"

using namespace PrefabKit;

// The frame carries the door's visible mesh and fades with it; the hero knows the door by the
// child's name "Door", which carries the collider and Disappear.
GameObject* BuildDoor(World& world, Transform* parent) {
    GameObject* frame = world.CreateGameObject("DoorFrame", parent);
    Assembly assembly(frame);
    Look(frame, PrefabKind::door, Looks::Door);
    GameObject* door = Part(world, "Door", frame->transform());
    SolidMesh(door, Vector3(3, 3, 0.4f));
    door->AddComponent<Disappear>();
    return frame;
}
