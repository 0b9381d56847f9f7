#pragma once
// The melee weapon station: sells melee levels 2 to 5 (saved armsLevel 1 to 4), paid in Money,
// then YellowOre and RedOre; its pickups are Arms.

#include "game/core/Singleton.h"
#include "game/economy/WeaponLines.h"
#include "game/economy/WeaponStation.h"

class ArmsLevelUp final : public Singleton<ArmsLevelUp, WeaponStation> {
public:
    std::vector<Ref<Text>> lv2Text, lv3Text, lv4Text, lv5Text;  // progress labels by slot, per level sold
    std::vector<Ref<GameObject>> arms;                          // pickups of levels 2 to 5

    FIELDS(ArmsLevelUp, lv2Text, lv3Text, lv4Text, lv5Text, lvText, lvImg, lv, arms)

    const WeaponLine& Line() const override { return WeaponLines::arms; }
    std::vector<Ref<Text>>* LevelLabels(int level) override {
        return LabelsOf(level, std::array{&lv2Text, &lv3Text, &lv4Text, &lv5Text});
    }
    std::vector<Ref<GameObject>>& Pickups() override { return arms; }
};
