#include "content/hud/HudKit.h"
#include "content/hud/Pictures.h"
#include "content/prefabs/Looks.h"
#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "content/prefabs/StationKit.h"
#include "game/economy/Arms.h"
#include "game/economy/ArmsLevelUp.h"
#include "platform/physics/BoxCollider.h"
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
    auto* trigger = go->AddComponent<BoxCollider>();
    trigger->SetTrigger(true);
    trigger->SetSize(Vector3(3, 2, 3));
    trigger->SetCenter(Vector3(0, 1, 0));
    Look(go, PrefabKind::armsStation, [](MeshBuilder& b) { Looks::Station(b, gold); });
    auto* station = go->AddComponent<ArmsLevelUp>();
    station->upgrade = StationKit::Pad(world, go->transform(), gold);

    Transform* board = StationKit::Board(world, "board", go->transform(), 3.2f);
    station->lvImg = StationKit::BoardPicture(world, "lvImg", board, Sprites::Arms()[1]);
    station->lvText = StationKit::CostLabel(world, "lvText", board, -1);
    std::vector<Ref<Text>>* labels[] = {&station->lv2Text, &station->lv3Text, &station->lv4Text, &station->lv5Text};
    const int slotsSold[] = {1, 2, 3, 3, 0};  // by saved level 1 to 5
    for (int level = 1; level <= 5; ++level) {
        GameObject* group =
            HudKit::Box(world, "lv" + std::to_string(level - 1), board, HudKit::stretch, Vector2(0), Vector2(0), level == 1)
                ->gameObject();
        station->lv.emplace_back(group);
        for (int slot = 0; slot < slotsSold[level - 1]; ++slot) {
            const std::string name = "lv" + std::to_string(level + 1) + "Text" + std::to_string(slot);
            labels[level - 1]->emplace_back(StationKit::CostLabel(world, name, group->transform(), slot));
        }
    }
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
