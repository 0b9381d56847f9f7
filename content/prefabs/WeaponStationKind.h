#pragma once
// What a weapon line's station prefab needs beyond the line itself: its kind in the level file,
// its colour, its pictures and the looks of its pickups, and the component types it adds.

#include "platform/scene/All.h"

#include <string>
#include <string_view>
#include <vector>

class MeshBuilder;
class WeaponStation;

struct WeaponStationKind {
    const char* prefab;                                   // the kind a level file places
    std::string_view name;                                // of the station object: its component type
    Color color;
    const std::vector<std::string>& (*pictures)();        // the weapon pictures by level - 1
    const char* pickups;                                  // the station's pickup field: objects "<pickups>0" up
    void (*pickupShape)(MeshBuilder& b, int level);
    WeaponStation* (*addStation)(GameObject& go);
    void (*addPickup)(GameObject& go);
};
