#pragma once
// The gun pickup of GunLevelUp: at the hero it shows the new gun, the presenting pose (code 3)
// and the hero's left-hand glow.

#include "game/economy/WeaponLines.h"
#include "game/economy/WeaponPickup.h"

class Gun final : public ComponentOf<Gun, WeaponPickup> {
protected:
    const WeaponLine& Line() const override { return WeaponLines::gun; }
};
