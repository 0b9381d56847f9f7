#include "content/prefabs/Prefabs.h"

#include "content/Catalog.h"

void AddPrefabs(Catalog& c) {
    c.AddPrefab(PrefabKind::hero, BuildHero);
    const std::pair<const char*, ResourceType> nodes[] = {
        {PrefabKind::moneyNode, ResourceType::Money},         {PrefabKind::energyNode, ResourceType::Energy},
        {PrefabKind::yellowOreNode, ResourceType::YellowOre}, {PrefabKind::redOreNode, ResourceType::RedOre},
        {PrefabKind::gearNode, ResourceType::Gear},
    };
    for (const auto& [kind, type] : nodes)
        c.AddPrefab(
            kind, [type](World& world, Transform* parent) { return BuildNode(world, parent, type); }, PlaceWreck);
    c.AddPrefab(PrefabKind::fence, BuildFence);
    c.AddPrefab(PrefabKind::door, BuildDoor);
    c.AddPrefab(PrefabKind::bystander, BuildBystander);
    c.AddPrefab(PrefabKind::police, [](World& world, Transform* parent) { return BuildPolice(world, parent, false); });
    c.AddPrefab(PrefabKind::boss, [](World& world, Transform* parent) { return BuildPolice(world, parent, true); });
    c.AddPrefab(PrefabKind::bullet, BuildBullet);
    c.AddPrefab(PrefabKind::wall, BuildWall);
    c.AddPrefab(PrefabKind::obstacle, BuildObstacle);
    c.AddPrefab(PrefabKind::ground, BuildGround);
    c.AddPrefab(PrefabKind::tree, BuildTree);
}
