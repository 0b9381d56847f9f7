#include "content/hud/HudKit.h"
#include "content/hud/Pictures.h"
#include "content/prefabs/Looks.h"
#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "content/prefabs/StationKit.h"
#include "game/economy/Gun.h"
#include "game/economy/GunLevelUp.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/ui/RectTransform.h"

#include <string>

using namespace PrefabKit;

namespace {

const Color blue{0.4f, 0.8f, 1, 1};

}  // namespace

// As the melee station: a trigger round the pad, a board with one group of cost labels per saved level.
GameObject* BuildGunStation(World& world, Transform* parent) {
    GameObject* go = world.CreateGameObject("GunLevelUp", parent);
    Assembly assembly(go);
    auto* trigger = go->AddComponent<BoxCollider>();
    trigger->SetTrigger(true);
    trigger->SetSize(Vector3(3, 2, 3));
    trigger->SetCenter(Vector3(0, 1, 0));
    Look(go, PrefabKind::gunStation, [](MeshBuilder& b) { Looks::Station(b, blue); });
    auto* station = go->AddComponent<GunLevelUp>();
    station->upgrade = StationKit::Pad(world, go->transform(), blue);

    Transform* board = StationKit::Board(world, "board", go->transform(), 3.2f);
    station->lvImg = StationKit::BoardPicture(world, "lvImg", board, Sprites::Guns()[1]);
    station->lvText = StationKit::CostLabel(world, "lvText", board, -1);
    std::vector<Ref<Text>>* labels[] = {&station->lv2Text, &station->lv3Text};
    const int slotsSold[] = {1, 3, 0};  // by saved level 1 to 3
    for (int level = 1; level <= 3; ++level) {
        GameObject* group =
            HudKit::Box(world, "lv" + std::to_string(level - 1), board, HudKit::stretch, Vector2(0), Vector2(0), level == 1)
                ->gameObject();
        station->lv.emplace_back(group);
        for (int slot = 0; slot < slotsSold[level - 1]; ++slot) {
            const std::string name = "lv" + std::to_string(level + 1) + "Text" + std::to_string(slot);
            labels[level - 1]->emplace_back(StationKit::CostLabel(world, name, group->transform(), slot));
        }
    }
    for (int i = 0; i < 2; ++i) {
        GameObject* pickup = StationKit::Pickup(world, "gun" + std::to_string(i), go->transform(), blue);
        const int level = i + 2;
        Look(pickup, "gun-pickup-" + std::to_string(level), [level](MeshBuilder& b) { Looks::Gun(b, level); });
        pickup->AddComponent<Gun>();
        station->gun.emplace_back(pickup);
    }
    return go;
}

void PlaceGunPickups(GameObject& built) {
    if (const GunLevelUp* station = built.GetComponent<GunLevelUp>())
        StationKit::PlacePickups(*built.transform(), station->gun);
}
