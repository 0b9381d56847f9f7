#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "content/prefabs/Looks.h"
#include "content/prefabs/Palette.h"
#include "game/world/Bed.h"
#include "game/world/Good.h"

#include <string>

using namespace PrefabKit;

namespace {

struct NodeLook {
    const char* name;
    Vector3 size;   // of the solid shape standing on the node's origin
    int modelValue; // paid over one life unless the level says otherwise
    Color color;    // of its sparkle and pieces
    bool car;       // has an extra part shown while it is being broken
};

// By ResourceType.
const NodeLook looks[resourceTypeCount] = {
    {"MoneyNode", {1.6f, 2.2f, 1.2f}, 100, {1, 0.85f, 0.2f, 1}, false},
    {"EnergyNode", {1.4f, 2.4f, 1.4f}, 60, {0.3f, 0.9f, 1, 1}, false},
    {"YellowOreNode", {2, 1.6f, 2}, 40, {1, 0.9f, 0.3f, 1}, false},
    {"RedOreNode", {2, 1.6f, 2}, 30, {1, 0.3f, 0.25f, 1}, false},
    {"GearNode", {2.2f, 1.8f, 2.2f}, 20, {0.7f, 0.7f, 0.75f, 1}, true},
};

}  // namespace

GameObject* BuildNode(World& world, Transform* parent, ResourceType type) {
    const int index = int(type) >= 0 && int(type) < resourceTypeCount ? int(type) : 0;
    const NodeLook& look = looks[index];
    // The node's own local position places its labels and bursts, so it stays a direct child of
    // a parent at the origin of the level, like the label and burst containers.
    GameObject* go = world.CreateGameObject(look.name, parent);
    Assembly assembly(go);
    go->tag = "Facility";
    SolidMesh(go, look.size);
    const ResourceType kind = ResourceType(index);
    Look(go, std::string("node-") + look.name, [kind](MeshBuilder& b) { Looks::Node(b, kind); });
    auto* good = go->AddComponent<Good>();
    good->resourceType = kind;
    good->modelValue = look.modelValue;
    good->eff = LoopingEffect(world, "eff", go->transform(), Vector3(0, look.size.y + 0.2f, 0), look.color, true);
    if (look.car)
        good->car =
            LoopingEffect(world, "car", go->transform(), Vector3(0, look.size.y, 0), Color(0.4f, 0.4f, 0.4f, 1), false);
    good->cube = Burst(world, std::string(look.name) + "Cube", 4, Palette::Resource(kind));

    // Beside the node, not below it: the node hides itself when it breaks, and the wreck shows then.
    GameObject* bad = world.CreateGameObject("bad", parent);
    bad->SetActive(false);
    bad->AddComponent<Bed>()->good = go;
    Look(Part(world, "rubble", bad->transform()), std::string("wreck-") + look.name,
         [kind](MeshBuilder& b) { Looks::Wreck(b, kind); });
    good->bad = bad;
    return go;
}

void PlaceWreck(GameObject& node) {
    Good* good = node.GetComponent<Good>();
    GameObject* bad = good ? good->bad.Get() : nullptr;
    if (!bad) return;
    Transform* from = node.transform();
    Transform* to = bad->transform();
    if (to->parent() != from->parent()) to->SetParent(from->parent(), false);
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(from->localScale());
    bad->name = node.name + "-bad";
}
