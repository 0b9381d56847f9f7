#pragma once
// The melee weapon pickup of ArmsLevelUp: at the hero it shows the new melee weapon, the
// presenting pose (code 4) and the hero's right-hand glow.

#include "game/economy/WeaponLines.h"
#include "game/economy/WeaponPickup.h"

class Arms final : public ComponentOf<Arms, WeaponPickup> {
protected:
    const WeaponLine& Line() const override { return WeaponLines::arms; }
};
