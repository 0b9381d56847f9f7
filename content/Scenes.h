#pragma once
// The game's scenes, registered with the world by name: "Load", the boot scene with the
// components that live for the whole run, and "Tutorial", the game scene built from the HUD,
// the managers and the level file.

#include "game/core/Load.h"

#include <string>

class World;

namespace Scenes {
inline constexpr const char* Load = "Load";
inline constexpr const char* Game = ::Load::gameScene;  // what the loading scene loads
}  // namespace Scenes

// What every scene draws on: the pictures, the scene texts and the animation controllers' folder
// (ContentRoot()); it starts drawing the clips, which the game scene takes as it loads. Safe to
// call again; the scene builders call it too.
void PrepareContent(World& world);

void RegisterScenes(World& world);

// Reads and checks the game scene's level file now, before the first frame, each mistake logged
// once. False when the level cannot be built at all (unreadable, a syntax error, no hero): the
// game should stop. The game scene builds this plan; without one it reads the file as it is
// built, and if that fails it asks the application to quit with a failure status.
bool PrepareLevel(World& world);

// The level file of the game scene: the shipped one, unless this world was given another.
std::string TutorialLevelPath();
void SetLevelFile(World& world, std::string path);
