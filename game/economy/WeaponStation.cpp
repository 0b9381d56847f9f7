/*
 * Fills in PayStation's questions about price, resource and label from a weapon line's tables, and
 * carries out the level-up. The saved level is the key to it all: prices, labels and decorations
 * are looked up by the level the hero has, while the sign shows the level being sold. Start loads
 * the paid amounts and calls Lv; Show saves a new level and calls Lv again.
 */
#include "game/economy/WeaponStation.h"

#include "game/core/GameModel.h"
#include "game/core/Save.h"
#include "game/hud/UIManager.h"
#include "platform/store/SaveStore.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <string>

void WeaponStation::Start() {
    // Lv computes what is owed from the paid amounts, so they must be loaded first.
    LoadPaid(SavedLevel());
    Lv();
}

int WeaponStation::SavedLevel() const {
    const Save* save = Save::Instance(world());
    return save ? save->*Line().stored.level : 1;
}

const WeaponCost* WeaponStation::CostAt(int level, int slot) const {
    const std::span<const WeaponLevelCosts> costs = Line().stored.costs;
    // The cost table has one row fewer than there are levels, so the top level finds no row and
    // every slot costs 0.
    if (level < 1 || level > int(costs.size()) || slot < 1 || slot > slots) return nullptr;
    return &costs[size_t(level - 1)][size_t(slot - 1)];
}

int WeaponStation::FullCost(int level, int slot) const {
    const WeaponCost* cost = CostAt(level, slot);
    return cost ? cost->amount : 0;
}

ResourceType WeaponStation::SlotResource(int level, int slot) const {
    const WeaponCost* cost = CostAt(level, slot);
    return cost ? cost->resource : ResourceType::Money;
}

int WeaponStation::SlotsSold(int level) const {
    int sold = 0;
    for (int slot = 1; slot <= slots; ++slot) sold += FullCost(level, slot) > 0;
    return sold;
}

Text* WeaponStation::Label(int level, int slot) {
    const std::vector<Ref<Text>>* labels = LevelLabels(level);
    return labels ? At(*labels, slot - 1) : nullptr;
}

std::vector<Ref<Text>>* WeaponStation::LabelsOf(int level, std::span<std::vector<Ref<Text>>* const> byLevel) {
    return level >= 1 && level <= int(byLevel.size()) ? byLevel[size_t(level - 1)] : nullptr;
}

std::string_view WeaponStation::PaidKey(int slot) const {
    return slot >= 1 && slot <= slots ? Line().stored.paidKeys[size_t(slot - 1)] : std::string_view();
}

void WeaponStation::Lv() {
    const WeaponLine& line = Line();
    const int level = SavedLevel();
    SetUpSlots(level);
    // A saved level of 2 puts "LV3" on the sign; at the top level the sum is held at maxLevel.
    const int sold = std::min(level + 1, line.stored.maxLevel);
    if (lvText) lvText->text = "LV" + std::to_string(sold);
    if (level >= line.stored.maxLevel) gameObject()->SetActive(false);
    if (const UIManager* ui = UIManager::Instance(world())) SetPicture(lvImg, ui->*line.badge.pictures, sold - 1);
    ShowOnly(lv, level - 1);
}

void WeaponStation::Show() {
    const WeaponLine& line = Line();
    // Clearing the flags also keeps another run that ends just after this one from levelling up
    // again, as Enough then finds its slots unflagged.
    ClearPaid();
    const int level = SavedLevel() + 1;
    // Must come before Lv, which reads the saved level afresh.
    world().Get<GameModel>().SetLevel(line.stored.levelKey, level);
    if (UIManager* ui = UIManager::Instance(world())) {
        if (Text* label = (ui->*line.badge.level).Get()) label->text = "LV" + std::to_string(level);
        Image* icon = (ui->*line.badge.icon).Get();
        if (line.badge.pops) PopBadge(icon);
        SetPicture(icon, ui->*line.badge.pictures, level - 1);
    }
    Lv();
    // The pad stays hidden until the pickup lands and switches it back on.
    if (upgrade) upgrade->SetActive(false);
    // Pickups start at level 2, so reaching level 2 releases entry 0.
    if (GameObject* pickup = At(Pickups(), level - 2)) pickup->SetActive(true);
}

void WeaponStation::PopBadge(Image* icon) const {
    if (!icon) return;
    Transform* badge = icon->transform();
    badge->SetLocalScale(Vector3(1.2f));
    Tweens::Scale(badge, Vector3(1), 1).SetEase(Ease::OutBack);
}
