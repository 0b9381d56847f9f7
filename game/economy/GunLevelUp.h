#pragma once
// The gun station: sells gun levels 2 and 3 (saved gunLevel 1 and 2), paid in Money, then Gear
// and Energy; its pickups are Gun.

#include "game/core/Singleton.h"
#include "game/economy/WeaponLines.h"
#include "game/economy/WeaponStation.h"

class GunLevelUp final : public Singleton<GunLevelUp, WeaponStation> {
public:
    std::vector<Ref<Text>> lv2Text, lv3Text;  // progress labels by slot, per level sold
    std::vector<Ref<GameObject>> gun;         // pickups of levels 2 and 3

    FIELDS(GunLevelUp, lv2Text, lv3Text, lvText, lvImg, lv, gun)

    const WeaponLine& Line() const override { return WeaponLines::gun; }
    std::vector<Ref<Text>>* LevelLabels(int level) override { return LabelsOf(level, std::array{&lv2Text, &lv3Text}); }
    std::vector<Ref<GameObject>>& Pickups() override { return gun; }
};
