#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "game/economy/BlindBoxControl.h"
#include "platform/physics/BoxCollider.h"

using namespace PrefabKit;

// A flat pad the hero walks onto: a trigger, so it is stepped on rather than walked around.
// The level sets its price and resource.
GameObject* BuildBlindBox(World& world, Transform* parent) {
    GameObject* go = world.CreateGameObject("BlindBox", parent);
    Assembly assembly(go);
    auto* pad = go->AddComponent<BoxCollider>();
    pad->SetTrigger(true);
    pad->SetSize(Vector3(3, 0.5f, 3));
    pad->SetCenter(Vector3(0, 0.25f, 0));
    go->AddComponent<BlindBoxControl>();
    Part(world, "pad", go->transform());
    LoopingEffect(world, "glow", go->transform(), Vector3(0, 0.3f, 0), Color(0.9f, 0.5f, 1, 1), true);
    return go;
}
