/*
 * Gives PayStation the prices, resources and save keys of a single level with three slots, and
 * switches the station to its won state. Start goes straight to Show for a saved win; otherwise it
 * loads the earlier payments before Lv sets up what is still owed.
 */
#include "game/economy/Finally.h"

#include "game/core/GameModel.h"
#include "game/core/Keys.h"
#include "game/core/Save.h"
#include "game/economy/WinCelebration.h"
#include "platform/physics/MeshCollider.h"
#include "platform/store/SaveStore.h"

namespace {

struct Cost {
    ResourceType resource;
    int amount;
};
// Slots count from 1, so slot 2 reads costs[1], 500 Gear.
constexpr Cost costs[3] = {{ResourceType::Money, 5000}, {ResourceType::Gear, 500}, {ResourceType::Energy, 2500}};

}  // namespace

void Finally::Start() {
    // Found before the saved win is checked, because Show turns this collider off.
    _meshCollider = GetComponent<MeshCollider>();
    const Save* save = Save::Instance(world());
    if (save && save->isWin) {
        Show();
        return;
    }
    LoadPaid(SavedLevel());
    Lv();
}

int Finally::FullCost(int, int slot) const { return slot >= 1 && slot <= 3 ? costs[slot - 1].amount : 0; }

ResourceType Finally::SlotResource(int, int slot) const {
    return slot >= 1 && slot <= 3 ? costs[slot - 1].resource : ResourceType::Money;
}

std::string_view Finally::PaidKey(int slot) const {
    return slot >= 1 && slot <= 3 ? Keys::FinallyPaid[slot - 1] : std::string_view();
}

void Finally::Lv() { SetUpSlots(SavedLevel()); }

void Finally::Show() {
    if (won) return;
    won = true;
    Save* save = Save::Instance(world());
    // Shown won at a later start, the win is not celebrated again.
    const bool justWon = !(save && save->isWin);
    if (GameObject* unfinished = At(lv, 0)) unfinished->SetActive(false);
    if (GameObject* finished = At(lv, 1)) finished->SetActive(true);
    if (_meshCollider) _meshCollider->SetEnabled(false);
    // Must follow the reading of justWon: the write reloads Save's isWin, and a later reading
    // would take a new win for an old one and skip the celebration.
    world().Get<GameModel>().SetWin();
    world().log.Info("成功");
    if (justWon)
        if (WinCelebration* celebration = world().FindObjectOfType<WinCelebration>(true)) celebration->Play();
}
