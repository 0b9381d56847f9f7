#pragma once
// The melee weapon station: sells melee levels 2 to 5 (saved armsLevel 1 to 4), paid in Money,
// then YellowOre and RedOre. At a level-up it saves the level, updates the HUD badge, sets
// itself up for the next level and releases that level's pickup (Arms), which flies into the
// hero; at the top level the station is hidden.

#include "game/core/Singleton.h"
#include "game/economy/PayStation.h"
#include "platform/ui/Image.h"

#include <vector>

class ArmsLevelUp final : public Singleton<ArmsLevelUp, PayStation> {
public:
    void Lv();                                // sets the station up for the saved level

    std::vector<Ref<Text>> lv2Text, lv3Text, lv4Text, lv5Text;  // progress labels by slot, per level sold
    Ref<Text> lvText;                         // the level sold, "LV2" to "LV5"
    Ref<Image> lvImg;                         // picture of the weapon sold
    std::vector<Ref<GameObject>> lv;          // decorations, one per saved level; only the current one shown
    std::vector<Ref<GameObject>> arms;        // pickups of levels 2 to 5

    FIELDS(ArmsLevelUp, lv2Text, lv3Text, lv4Text, lv5Text, lvText, lvImg, lv, arms)

protected:
    void Start() override;                    // the paid amounts from the store, then Lv
    int SavedLevel() const override;
    int FullCost(int level, int slot) const override;
    ResourceType SlotResource(int level, int slot) const override;
    Text* Label(int level, int slot) const override;
    std::string_view PaidKey(int slot) const override;
    float TouchScale() const override { return 14; }
    void Show() override;
};
