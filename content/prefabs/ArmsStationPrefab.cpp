#include "content/hud/Pictures.h"
#include "content/prefabs/Looks.h"
#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "content/prefabs/StationKit.h"
#include "game/economy/Arms.h"
#include "game/economy/ArmsLevelUp.h"
#include "platform/render/MeshBuilder.h"
#include "platform/ui/RectTransform.h"

#include <string>

using namespace PrefabKit;

namespace {

const Color gold{1, 0.8f, 0.3f, 1};

}  // namespace

// The pad stands in a trigger the hero walks into; above it a board names the level sold and
// holds one group per saved level with that level's cost labels, shown by the station itself.
GameObject* BuildArmsStation(World& world, Transform* parent) {
    GameObject* go = world.CreateGameObject("ArmsLevelUp", parent);
    Assembly assembly(go);
    StationKit::Trigger(*go);
    Look(go, PrefabKind::armsStation, [](MeshBuilder& b) { Looks::Station(b, gold); });
    auto* station = go->AddComponent<ArmsLevelUp>();
    station->upgrade = StationKit::Pad(world, go->transform(), gold);

    std::vector<Ref<Text>>* const labels[] = {&station->lv2Text, &station->lv3Text, &station->lv4Text,
                                              &station->lv5Text, nullptr};
    const int slotsSold[] = {1, 2, 3, 3, 0};  // by saved level
    StationKit::BuildLevelBoard(world, go->transform(), Sprites::Arms()[1],
                                {&station->lvImg, &station->lvText, &station->lv, labels, slotsSold});
    for (int i = 0; i < 4; ++i) {
        GameObject* pickup = StationKit::Pickup(world, "arms" + std::to_string(i), go->transform(), gold);
        const int level = i + 2;
        Look(pickup, "arms-pickup-" + std::to_string(level), [level](MeshBuilder& b) { Looks::Arms(b, level); });
        pickup->AddComponent<Arms>();
        station->arms.emplace_back(pickup);
    }
    return go;
}

void PlaceArmsPickups(GameObject& built) {
    if (const ArmsLevelUp* station = built.GetComponent<ArmsLevelUp>())
        StationKit::PlacePickups(*built.transform(), station->arms);
}
