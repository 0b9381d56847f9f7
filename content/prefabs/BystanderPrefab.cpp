#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "content/prefabs/Looks.h"
#include "game/player/Ordinary.h"

using namespace PrefabKit;

// A bystander pays money when knocked down. One named "Alien" also takes the hero's bullets.
GameObject* BuildBystander(World& world, Transform* parent) {
    GameObject* go = world.CreateGameObject("Ordinary", parent);
    Assembly assembly(go);
    go->tag = "Ordinary";
    Character(world, go, "anim/ordinary.json", ResourceType::Money, 30);
    Look(go, PrefabKind::bystander, Looks::Bystander, true);
    return go;
}
