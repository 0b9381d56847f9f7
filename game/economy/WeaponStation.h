#pragma once
// A weapon station: sells the levels of its weapon line, paid in the line's resources. At a
// level-up it saves the level, updates the HUD badge, sets itself up for the next level and
// releases that level's pickup, which flies into the hero; at the top level the station is hidden.
// Everything that tells one line from another is the line's (WeaponLine).

#include "game/economy/PayStation.h"
#include "game/economy/WeaponLine.h"

#include <vector>

class WeaponStation : public PayStation {
public:
    using Base = PayStation;

    void Lv();                                // sets the station up for the saved level

    virtual const WeaponLine& Line() const = 0;
    // The progress labels by slot of what the saved level sells; none at the top level.
    virtual std::vector<Ref<Text>>* LevelLabels(int level) = 0;
    virtual std::vector<Ref<GameObject>>& Pickups() = 0;  // of levels 2 and up
    int SlotsSold(int level) const;           // slots with a cost at the saved level

    Ref<Text> lvText;                         // the level sold, "LV2" and up
    Ref<Image> lvImg;                         // picture of the weapon sold
    std::vector<Ref<GameObject>> lv;          // decorations, one per saved level; only the current one shown

protected:
    void Start() override;                    // the paid amounts from the store, then Lv
    int SavedLevel() const override;
    int FullCost(int level, int slot) const override;
    ResourceType SlotResource(int level, int slot) const override;
    Text* Label(int level, int slot) override;
    std::string_view PaidKey(int slot) const override;
    float TouchScale() const override { return 14; }
    void Show() override;

    // Labels of level from the line's arrays, the first for saved level 1.
    static std::vector<Ref<Text>>* LabelsOf(int level, std::span<std::vector<Ref<Text>>* const> byLevel);

private:
    const WeaponCost* CostAt(int level, int slot) const;
    void PopBadge(Image* icon) const;
};
