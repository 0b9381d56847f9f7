#pragma once
// The final station: the game is won by paying it Money 5000, Gear 500 and Energy 2500, the way
// the weapon stations are paid. Won, it shows its finished look, can no longer be touched, and
// the win is saved, so it shows finished at every later start; the HUD celebrates the win itself
// (WinCelebration), not a later start.

#include "game/economy/PayStation.h"

#include <vector>

class MeshCollider;

class Finally final : public ComponentOf<Finally, PayStation> {
public:
    void Lv();                                // owed 5000, 500, 2500, less what is paid

    std::vector<Ref<Text>> lv3Text;           // progress labels of the three slots
    std::vector<Ref<GameObject>> lv;          // the unfinished look, then the finished one
    Ref<MeshCollider> _meshCollider;          // its own shape; off once won

    FIELDS(Finally, lv3Text, lv)

protected:
    void Start() override;                    // looks up its shape; shows the win or sets up
    int SavedLevel() const override { return 0; }
    int FullCost(int level, int slot) const override;
    ResourceType SlotResource(int level, int slot) const override;
    Text* Label(int level, int slot) override { return At(lv3Text, slot - 1); }
    std::string_view PaidKey(int slot) const override;
    float TouchScale() const override { return 12; }
    void Show() override;                     // the win; once, though every run of the last contact ends complete

private:
    bool won = false;
};
