#pragma once
// What tells one weapon line from another: its saved level and keys, the prices of its levels,
// where the HUD shows it and how the hero wears it. A station (WeaponStation) and its pickups
// (WeaponPickup) read everything that differs from their line; a new line is one more entry in
// WeaponLines, a thin station class and pickup class naming it, and a prefab kind.

#include "game/economy/PayStation.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class PlayerManager;
class Save;
class UIManager;

struct WeaponCost {
    ResourceType resource = ResourceType::Money;
    int amount = 0;                                   // 0: the level has no such slot
};

using WeaponLevelCosts = std::array<WeaponCost, PayStation::slots>;

struct WeaponLine {
    struct Stored {
        int Save::*level;                             // 1 to maxLevel
        int maxLevel;
        std::string_view levelKey;
        std::span<const std::string_view, PayStation::slots> paidKeys;
        std::span<const WeaponLevelCosts> costs;      // by saved level - 1: what it sells; maxLevel - 1 rows
    };
    struct Badge {                                    // on the HUD
        Ref<Text> UIManager::*level;
        Ref<Image> UIManager::*icon;
        std::vector<std::string> UIManager::*pictures;  // by level - 1
        bool pops;                                    // the icon pops at a level-up
    };
    struct Worn {                                     // on the hero
        std::vector<Ref<GameObject>> PlayerManager::*models;  // by level - 1
        int pose;                                     // presenting the new weapon
        Ref<GameObject> PlayerManager::*glow;         // the hand that holds it
    };

    Stored stored;
    Badge badge;
    Worn worn;
    PayStation* (*station)(const World&);             // the world's registered station, if any
};
