#pragma once
// The game's weapon lines: the melee weapon (ArmsLevelUp, Arms) and the gun (GunLevelUp, Gun).

#include "game/economy/WeaponLine.h"

namespace WeaponLines {

extern const WeaponLine arms;
extern const WeaponLine gun;

}  // namespace WeaponLines
