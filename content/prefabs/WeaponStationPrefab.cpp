/*
 * Builds the weapon stations from a table with one row per weapon line, so the lines share all
 * building code. The station component is added first, because its level count and cost slots
 * decide the board's size and the number of pickups. The pickups go into the station's own list,
 * which the placing function reads later to move them.
 */
#include "content/hud/Pictures.h"
#include "content/prefabs/Looks.h"
#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "content/prefabs/StationKit.h"
#include "content/prefabs/WeaponStationKind.h"
#include "game/economy/Arms.h"
#include "game/economy/ArmsLevelUp.h"
#include "game/economy/Gun.h"
#include "game/economy/GunLevelUp.h"
#include "platform/render/MeshBuilder.h"
#include "platform/ui/RectTransform.h"

#include <string>

using namespace PrefabKit;

namespace {

// Gives the table a plain function pointer per component type, so the builder need not know the
// type.
template <class T>
WeaponStation* AddStation(GameObject& go) {
    return go.AddComponent<T>();
}

template <class T>
void AddPickup(GameObject& go) {
    go.AddComponent<T>();
}

const WeaponStationKind kinds[] = {
    {PrefabKind::armsStation, ArmsLevelUp::typeName, {1, 0.8f, 0.3f, 1}, Sprites::Arms, "arms", Looks::Arms,
     AddStation<ArmsLevelUp>, AddPickup<Arms>},
    {PrefabKind::gunStation, GunLevelUp::typeName, {0.4f, 0.8f, 1, 1}, Sprites::Guns, "gun", Looks::Gun,
     AddStation<GunLevelUp>, AddPickup<Gun>},
};

}  // namespace

std::span<const WeaponStationKind> WeaponStationKinds() { return kinds; }

// The pad stands in a trigger the hero walks into; above it a board names the level sold and
// holds one group per saved level with that level's cost labels, shown by the station itself.
GameObject* BuildWeaponStation(World& world, Transform* parent, const WeaponStationKind& kind) {
    GameObject* go = world.CreateGameObject(std::string(kind.name), parent);
    Assembly assembly(go);
    StationKit::Trigger(*go);
    const Color color = kind.color;
    Look(go, kind.prefab, [color](MeshBuilder& b) { Looks::Station(b, color); });
    WeaponStation* station = kind.addStation(*go);
    station->upgrade = StationKit::Pad(world, go->transform(), color);

    const int levels = station->Line().stored.maxLevel;
    std::vector<std::vector<Ref<Text>>*> labels;
    std::vector<int> slotsSold;
    // Levels count from 1 while both lists count from 0, so level 1 lands at index 0, as the board
    // expects.
    for (int level = 1; level <= levels; ++level) {
        labels.push_back(station->LevelLabels(level));
        slotsSold.push_back(station->SlotsSold(level));
    }
    // Pictures are indexed by level - 1, so [1] is level 2, the first level with a pickup.
    StationKit::BuildLevelBoard(world, go->transform(), kind.pictures()[1],
                                {&station->lvImg, &station->lvText, &station->lv, labels, slotsSold});
    // Level 1 gets no pickup: with a maxLevel of 5, levels 2 to 5 get the suffixes 0 to 3.
    for (int level = 2; level <= levels; ++level) {
        const std::string index = std::to_string(level - 2);
        GameObject* pickup = StationKit::Pickup(world, kind.pickups + index, go->transform(), color);
        // Meshes are shared by name, so the name needs both line and level, or different weapons
        // would show the same shape.
        Look(pickup, std::string(kind.pickups) + "-pickup-" + std::to_string(level),
             [shape = kind.pickupShape, level](MeshBuilder& b) { shape(b, level); });
        kind.addPickup(*pickup);
        station->Pickups().emplace_back(pickup);
    }
    return go;
}

void PlaceWeaponPickups(GameObject& built) {
    if (WeaponStation* station = built.GetComponent<WeaponStation>())
        StationKit::PlacePickups(*built.transform(), station->Pickups());
}
