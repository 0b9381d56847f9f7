#pragma once
// The game's scenes, registered with the world by name.

class World;

namespace Scenes {
inline constexpr const char* Load = "Load";
inline constexpr const char* Game = "Tutorial";
}  // namespace Scenes

void RegisterScenes(World& world);
