#include "content/prefabs/Palette.h"
#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "game/economy/BlindBoxControl.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"

using namespace PrefabKit;

namespace {

const Color padColor{0.55f, 0.30f, 0.80f, 1};
const Color boxColor{0.85f, 0.35f, 0.75f, 1};

// A flat pad with a wrapped box standing on it.
void Shape(MeshBuilder& b) {
    // The parts sink a little into what they stand on, and the two ribbons differ in height:
    // faces lying on one another flicker.
    b.Box({0, 0.05f, 0}, {3, 0.1f, 3}, padColor);
    b.Box({0, 0.54f, 0}, {0.9f, 0.9f, 0.9f}, boxColor);
    b.Box({0, 0.54f, 0}, {0.96f, 0.92f, 0.18f}, Palette::hazard);  // the ribbon, both ways
    b.Box({0, 0.54f, 0}, {0.18f, 0.94f, 0.96f}, Palette::hazard);
    b.Box({0, 1.04f, 0}, {0.5f, 0.12f, 0.5f}, Palette::hazard);
}

}  // namespace

// The hero walks onto it: a trigger, so it is stepped on rather than walked around. The level
// sets its price and resource.
GameObject* BuildBlindBox(World& world, Transform* parent) {
    GameObject* go = world.CreateGameObject("BlindBox", parent);
    Assembly assembly(go);
    auto* pad = go->AddComponent<BoxCollider>();
    pad->SetTrigger(true);
    pad->SetSize(Vector3(3, 0.5f, 3));
    pad->SetCenter(Vector3(0, 0.25f, 0));
    go->AddComponent<BlindBoxControl>();
    Look(go, PrefabKind::blindBox, Shape);
    LoopingEffect(world, "glow", go->transform(), Vector3(0, 0.3f, 0), Color(0.9f, 0.5f, 1, 1), true);
    return go;
}
