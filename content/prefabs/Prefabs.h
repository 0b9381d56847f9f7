#pragma once
// The prefab kinds a level file can place, one builder each (one file per kind). A builder makes
// the object under parent with everything the game's components rely on (names, tags, layers,
// colliders, templates); the level then names, places and tunes it.

#include "game/core/ResourceType.h"
#include "platform/scene/All.h"

#include <span>

class Catalog;
struct WeaponStationKind;

namespace PrefabKind {
inline constexpr const char* hero = "hero";
inline constexpr const char* moneyNode = "node-money";
inline constexpr const char* energyNode = "node-energy";
inline constexpr const char* yellowOreNode = "node-yellow-ore";
inline constexpr const char* redOreNode = "node-red-ore";
inline constexpr const char* gearNode = "node-gear";
inline constexpr const char* fence = "fence";
inline constexpr const char* door = "door";
inline constexpr const char* bystander = "bystander";
inline constexpr const char* police = "police";
inline constexpr const char* boss = "boss";
inline constexpr const char* bullet = "bullet";
inline constexpr const char* wall = "wall";
inline constexpr const char* obstacle = "obstacle";
inline constexpr const char* ground = "ground";
inline constexpr const char* tree = "tree";
inline constexpr const char* armsStation = "arms-station";
inline constexpr const char* gunStation = "gun-station";
inline constexpr const char* finalStation = "final-station";
inline constexpr const char* blindBox = "blind-box";
}  // namespace PrefabKind

void AddPrefabs(Catalog& catalog);

GameObject* BuildHero(World& world, Transform* parent);
// A node of the given type, and its wreck beside it under the same parent.
GameObject* BuildNode(World& world, Transform* parent, ResourceType type);
void PlaceWreck(GameObject& node); // the wreck takes the node's name and placement
GameObject* BuildFence(World& world, Transform* parent);
GameObject* BuildDoor(World& world, Transform* parent);
GameObject* BuildBystander(World& world, Transform* parent);
GameObject* BuildPolice(World& world, Transform* parent, bool boss);
GameObject* BuildBullet(World& world, Transform* parent);
GameObject* BuildWall(World& world, Transform* parent);
GameObject* BuildObstacle(World& world, Transform* parent);
// Scenery without colliders: the level's turf and its trees.
GameObject* BuildGround(World& world, Transform* parent);
GameObject* BuildTree(World& world, Transform* parent);
// The weapon stations, one kind per weapon line, with their pickups beside them under the same parent.
std::span<const WeaponStationKind> WeaponStationKinds();
GameObject* BuildWeaponStation(World& world, Transform* parent, const WeaponStationKind& kind);
void PlaceWeaponPickups(GameObject& station); // the pickups take the station's placement
GameObject* BuildFinalStation(World& world, Transform* parent);
GameObject* BuildBlindBox(World& world, Transform* parent);
