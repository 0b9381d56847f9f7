/*
 * Puts together a station that sells gun levels: trigger, mesh and pad first, then the level
 * board, then the two pickups. The root stays inactive until the builder returns, so GunLevelUp
 * has its references before it can wake. Setting out the pickups is a separate call made on the
 * finished object.
 */
#include "content/hud/Pictures.h"
#include "content/prefabs/Looks.h"
#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "content/prefabs/StationKit.h"
#include "game/economy/Gun.h"
#include "game/economy/GunLevelUp.h"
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
    StationKit::Trigger(*go);
    Look(go, PrefabKind::gunStation, [](MeshBuilder& b) { Looks::Station(b, blue); });
    auto* station = go->AddComponent<GunLevelUp>();
    station->upgrade = StationKit::Pad(world, go->transform(), blue);

    // Both arrays share one index: the first saved level sells lv2Text with one slot, the second
    // lv3Text with three, and the last has nothing left to sell.
    std::vector<Ref<Text>>* const labels[] = {&station->lv2Text, &station->lv3Text, nullptr};
    const int slotsSold[] = {1, 3, 0};  // by saved level
    StationKit::BuildLevelBoard(world, go->transform(), Sprites::Guns()[1],
                                {&station->lvImg, &station->lvText, &station->lv, labels, slotsSold});
    // Entry i holds level i + 2, so gun0 shows the level 2 gun. The mesh name carries the level,
    // or both pickups would share one cached shape.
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
