#include "content/prefabs/Looks.h"
#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "content/prefabs/StationKit.h"
#include "game/economy/Finally.h"
#include "platform/physics/MeshCollider.h"

#include <string>

using namespace PrefabKit;

namespace {

// The board faces the camera, leaning back with it: from this height its whole face stands in
// front of the tower's front posts and its beacon's tip, so no part of the tower covers a label.
constexpr float boardHeight = 5.0f;

}  // namespace

// Its own shape is a trigger the hero walks into, switched off once the game is won. The
// unfinished look holds the board of cost labels; the finished one glows.
GameObject* BuildFinalStation(World& world, Transform* parent) {
    GameObject* go = world.CreateGameObject("Finally", parent);
    Assembly assembly(go);
    SolidMesh(go, Vector3(4, 2, 4))->SetTrigger(true);
    Look(go, PrefabKind::finalStation, Looks::FinalStation);
    auto* station = go->AddComponent<Finally>();
    station->upgrade = StationKit::Pad(world, go->transform(), Color(0.6f, 1, 0.5f, 1));

    GameObject* unfinished = Part(world, "lv0", go->transform());
    Transform* board = StationKit::Board(world, "board", unfinished->transform(), boardHeight);
    for (int slot = 0; slot < 3; ++slot)
        station->lv3Text.emplace_back(
            StationKit::CostLabel(world, "lv3Text" + std::to_string(slot), board, slot));
    GameObject* finished = Part(world, "lv1", go->transform(), Vector3(0), false);
    Look(finished, "final-station-lit", Looks::FinalStationDone);
    LoopingEffect(world, "glow", finished->transform(), Vector3(0, 0.5f, 0), Color(1, 0.95f, 0.5f, 1), true);
    station->lv = {unfinished, finished};
    return go;
}
