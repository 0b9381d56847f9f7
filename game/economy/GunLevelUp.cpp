/*
 * Prices the gun levels and carries the station through a level-up. Price, resource and label are
 * looked up by saved level and slot, and the store key by slot alone. Start loads what was already
 * paid before Lv fills the slots; Show clears the paid amounts, stores the new level and lets Lv
 * set up the next sale.
 */
#include "game/economy/GunLevelUp.h"

#include "game/core/Keys.h"
#include "game/core/Save.h"
#include "game/economy/UIManager.h"

#include <algorithm>
#include <string>

namespace {

struct Cost {
    ResourceType resource = ResourceType::Money;
    int amount = 0;
};

// By saved level 1 and 2, the slots of the level sold.
constexpr Cost costs[2][3] = {
    {{ResourceType::Money, 200}, {}, {}},
    {{ResourceType::Money, 600}, {ResourceType::Gear, 50}, {ResourceType::Energy, 300}},
};

// Saved level 2 with slot 3 reads costs[1][2], Energy 300. A slot left empty in the table costs 0,
// as does one out of range, where the null becomes 0 in FullCost.
const Cost* CostAt(int level, int slot) {
    if (level < 1 || level > 2 || slot < 1 || slot > 3) return nullptr;
    return &costs[level - 1][slot - 1];
}

}  // namespace

void GunLevelUp::Start() {
    LoadPaid(SavedLevel());
    Lv();
}

int GunLevelUp::SavedLevel() const {
    const Save* save = Save::Instance();
    return save ? save->gunLevel : 1;
}

int GunLevelUp::FullCost(int level, int slot) const {
    const Cost* cost = CostAt(level, slot);
    return cost ? cost->amount : 0;
}

ResourceType GunLevelUp::SlotResource(int level, int slot) const {
    const Cost* cost = CostAt(level, slot);
    return cost ? cost->resource : ResourceType::Money;
}

Text* GunLevelUp::Label(int level, int slot) const {
    const std::vector<Ref<Text>>* labels[] = {&lv2Text, &lv3Text};
    return level >= 1 && level <= 2 ? At(*labels[level - 1], slot - 1) : nullptr;
}

std::string_view GunLevelUp::PaidKey(int slot) const {
    return slot >= 1 && slot <= 3 ? Keys::GunPaid[slot - 1] : std::string_view();
}

void GunLevelUp::Lv() {
    const int level = SavedLevel();
    SetUpSlots(level);
    // Saved level 1 shows LV2 and gunSp[1]; at 3 the cap keeps caption and picture at 3.
    const int sold = std::min(level + 1, Save::maxGunLevel);
    if (lvText) lvText->text = "LV" + std::to_string(sold);
    if (level >= Save::maxGunLevel) gameObject()->SetActive(false);
    if (const UIManager* ui = UIManager::Instance()) SetPicture(lvImg, ui->gunSp, sold - 1);
    ShowOnly(lv, level - 1);
}

void GunLevelUp::Show() {
    ClearPaid();
    const int level = SavedLevel() + 1;
    world().save.Save(Keys::GunLevel, level);
    // Lv below reads the level from Save, not from the store, so Save must be reloaded first or
    // the station would sell the same level again.
    if (Save* save = Save::Instance()) save->Init();
    if (UIManager* ui = UIManager::Instance()) {
        if (ui->gunLevel) ui->gunLevel->text = "LV" + std::to_string(level);
        SetPicture(ui->gun, ui->gunSp, level - 1);
    }
    Lv();
    if (upgrade) upgrade->SetActive(false);
    // The list starts at level 2, so reaching level 3 releases gun[1].
    if (GameObject* pickup = At(gun, level - 2)) pickup->SetActive(true);
}
