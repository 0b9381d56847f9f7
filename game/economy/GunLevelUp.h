#pragma once
// The gun station: sells gun levels 2 and 3 (saved gunLevel 1 and 2), paid in Money, then Gear
// and Energy. At a level-up it saves the level, updates the HUD badge, sets itself up for the
// next level and releases that level's pickup (Gun); at the top level the station is hidden.

#include "game/core/Singleton.h"
#include "game/economy/PayStation.h"
#include "platform/ui/Image.h"

#include <vector>

class GunLevelUp final : public Singleton<GunLevelUp, PayStation> {
public:
    void Lv();                                // sets the station up for the saved level

    std::vector<Ref<Text>> lv2Text, lv3Text;  // progress labels by slot, per level sold
    Ref<Text> lvText;                         // the level sold, "LV2" or "LV3"
    Ref<Image> lvImg;                         // picture of the gun sold
    std::vector<Ref<GameObject>> lv;          // decorations, one per saved level; only the current one shown
    std::vector<Ref<GameObject>> gun;         // pickups of levels 2 and 3

    FIELDS(GunLevelUp, lv2Text, lv3Text, lvText, lvImg, lv, gun)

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
