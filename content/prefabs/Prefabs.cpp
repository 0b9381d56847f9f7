/*
 * Fills the catalog with one entry per prefab kind: its name in a level file, its builder and, for
 * some kinds, a placing function and component types. Nodes and weapon stations need the placing
 * function because their wreck or pickups are siblings, which do not follow the main object by
 * themselves.
 */
#include "content/prefabs/Prefabs.h"

#include "content/Catalog.h"
#include "content/prefabs/WeaponStationKind.h"

void AddPrefabs(Catalog& c) {
    // The component types each kind owns need the parts its builder makes around them.
    c.AddPrefab(PrefabKind::hero, BuildHero, {}, {"PlayerManager"});
    const std::pair<const char*, ResourceType> nodes[] = {
        {PrefabKind::moneyNode, ResourceType::Money},         {PrefabKind::energyNode, ResourceType::Energy},
        {PrefabKind::yellowOreNode, ResourceType::YellowOre}, {PrefabKind::redOreNode, ResourceType::RedOre},
        {PrefabKind::gearNode, ResourceType::Gear},
    };
    for (const auto& node : nodes) {
        const ResourceType type = node.second;  // a copy the builder keeps
        c.AddPrefab(
            node.first, [type](World& world, Transform* parent) { return BuildNode(world, parent, type); }, PlaceWreck,
            {"Good"});
    }
    c.AddPrefab(PrefabKind::fence, BuildFence, {}, {"Fence"});
    c.AddPrefab(PrefabKind::door, BuildDoor);
    c.AddPrefab(PrefabKind::bystander, BuildBystander, {}, {"Ordinary"});
    // Police and boss share one builder; the flag makes the boss 1.4 times as large and worth 60
    // gear instead of 15.
    c.AddPrefab(
        PrefabKind::police, [](World& world, Transform* parent) { return BuildPolice(world, parent, false); }, {},
        {"Ordinary", "PoliceManager"});
    c.AddPrefab(
        PrefabKind::boss, [](World& world, Transform* parent) { return BuildPolice(world, parent, true); }, {},
        {"Ordinary", "PoliceManager"});
    c.AddPrefab(PrefabKind::bullet, BuildBullet, {}, {"Projectile"});
    c.AddPrefab(PrefabKind::wall, BuildWall);
    c.AddPrefab(PrefabKind::obstacle, BuildObstacle);
    c.AddPrefab(PrefabKind::ground, BuildGround);
    c.AddPrefab(PrefabKind::tree, BuildTree);
    // Capturing kind by reference holds only because the span views a static table; a temporary
    // table would leave the builder with a dangling reference.
    for (const WeaponStationKind& kind : WeaponStationKinds())
        c.AddPrefab(
            kind.prefab, [&kind](World& world, Transform* parent) { return BuildWeaponStation(world, parent, kind); },
            PlaceWeaponPickups);
    c.AddPrefab(PrefabKind::finalStation, BuildFinalStation);
    c.AddPrefab(PrefabKind::blindBox, BuildBlindBox);
}
