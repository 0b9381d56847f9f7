#include "content/Scenes.h"

#include "game/core/Save.h"
#include "platform/scene/All.h"

namespace {

void BuildGame(World& world) {
    GameObject* managers = world.CreateGameObject("Managers");
    managers->AddComponent<Save>();
}

}  // namespace

void RegisterScenes(World& world) { world.RegisterScene(Scenes::Game, BuildGame); }
