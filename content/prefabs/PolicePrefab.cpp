#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "content/prefabs/Looks.h"
#include "game/player/Ordinary.h"
#include "game/player/PoliceManager.h"

using namespace PrefabKit;

namespace {

constexpr int policeLayer = 6; // what the hero's police search looks for

}  // namespace

// Police detect and shoot the hero and pay gear when knocked down. The hero's bullets hurt only
// characters named "Alien" (the level names police so) and "Alien-6", the boss, only at gun
// level 3. A bullet from under a muzzle named "boss" costs the hero a sixth of its bar.
GameObject* BuildPolice(World& world, Transform* parent, bool boss) {
    GameObject* go = world.CreateGameObject(boss ? "Alien-6" : "Alien", parent);
    Assembly assembly(go);
    go->tag = "Police";
    go->SetLayer(policeLayer);
    Ordinary* ordinary = Character(world, go, "anim/police.json", ResourceType::Gear, boss ? 60 : 15);
    Look(go, boss ? PrefabKind::boss : PrefabKind::police, boss ? Looks::Boss : Looks::Police, true);
    auto* police = go->AddComponent<PoliceManager>();
    police->serveRadius = boss ? 10.0f : 8.0f;
    police->bulletPos = Part(world, boss ? "boss" : "bulletPos", go->transform(), Vector3(0.3f, 1.3f, 0.8f));
    ordinary->policeManager = police;
    if (boss) go->transform()->SetLocalScale(Vector3(1.4f));
    return go;
}
