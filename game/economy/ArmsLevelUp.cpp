/*
 * Prices the melee levels and moves the station from one to the next. The overrides answer by
 * saved level and slot, both counted from 1, while the tables behind them count from 0. Start and
 * Show both end in Lv, which builds the station from the saved level, so that level must be up to
 * date before Lv runs.
 */
#include "game/economy/ArmsLevelUp.h"

#include "game/core/Keys.h"
#include "game/core/Save.h"
#include "game/economy/UIManager.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <string>

namespace {

struct Cost {
    ResourceType resource = ResourceType::Money;
    int amount = 0;
};

// By saved level 1 to 4, the slots of the level sold.
constexpr Cost costs[4][3] = {
    {{ResourceType::Money, 200}, {}, {}},
    {{ResourceType::Money, 500}, {ResourceType::YellowOre, 100}, {}},
    {{ResourceType::Money, 800}, {ResourceType::YellowOre, 160}, {ResourceType::RedOre, 120}},
    {{ResourceType::Money, 1200}, {ResourceType::YellowOre, 300}, {ResourceType::RedOre, 200}},
};

// Saved level 2 with slot 2 reads costs[1][1], YellowOre 100. Out of range gives null, which
// FullCost turns into 0 and SlotResource into Money.
const Cost* CostAt(int level, int slot) {
    if (level < 1 || level > 4 || slot < 1 || slot > 3) return nullptr;
    return &costs[level - 1][slot - 1];
}

}  // namespace

void ArmsLevelUp::Start() {
    LoadPaid(SavedLevel());
    Lv();
}

int ArmsLevelUp::SavedLevel() const {
    const Save* save = Save::Instance();
    return save ? save->armsLevel : 1;
}

int ArmsLevelUp::FullCost(int level, int slot) const {
    const Cost* cost = CostAt(level, slot);
    return cost ? cost->amount : 0;
}

ResourceType ArmsLevelUp::SlotResource(int level, int slot) const {
    const Cost* cost = CostAt(level, slot);
    return cost ? cost->resource : ResourceType::Money;
}

// The list is picked by saved level but named for the level sold: saved level 2, slot 1 is
// lv3Text[0].
Text* ArmsLevelUp::Label(int level, int slot) const {
    const std::vector<Ref<Text>>* labels[] = {&lv2Text, &lv3Text, &lv4Text, &lv5Text};
    return level >= 1 && level <= 4 ? At(*labels[level - 1], slot - 1) : nullptr;
}

std::string_view ArmsLevelUp::PaidKey(int slot) const {
    return slot >= 1 && slot <= 3 ? Keys::ArmsPaid[slot - 1] : std::string_view();
}

void ArmsLevelUp::Lv() {
    const int level = SavedLevel();
    SetUpSlots(level);
    // Saved level 2 shows LV3 and armsSp[2]; at 5 there is nothing higher, so caption and picture
    // stay at 5.
    const int sold = std::min(level + 1, Save::maxArmsLevel);
    if (lvText) lvText->text = "LV" + std::to_string(sold);
    if (level >= Save::maxArmsLevel) gameObject()->SetActive(false);
    if (const UIManager* ui = UIManager::Instance()) SetPicture(lvImg, ui->armsSp, sold - 1);
    ShowOnly(lv, level - 1);
}

void ArmsLevelUp::Show() {
    ClearPaid();
    const int level = SavedLevel() + 1;
    world().save.Save(Keys::ArmsLevel, level);
    // Init rereads the level just stored; without it SavedLevel would still give the old one and
    // Lv would offer the level just sold.
    if (Save* save = Save::Instance()) save->Init();
    if (UIManager* ui = UIManager::Instance()) {
        if (ui->armsLevel) ui->armsLevel->text = "LV" + std::to_string(level);
        if (ui->arms) {
            Transform* icon = ui->arms->transform();
            icon->SetLocalScale(Vector3(1.2f));
            Tweens::Scale(icon, Vector3(1), 1).SetEase(Ease::OutBack);
        }
        SetPicture(ui->arms, ui->armsSp, level - 1);
    }
    Lv();
    if (upgrade) upgrade->SetActive(false);
    // The list starts at level 2, so reaching level 3 releases arms[1].
    if (GameObject* pickup = At(arms, level - 2)) pickup->SetActive(true);
}
