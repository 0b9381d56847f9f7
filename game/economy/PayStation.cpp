/*
 * Turns a hero standing on a pad into timed payments and, once the level is paid, a call to Show.
 * OnTriggerEnter offers each cost slot to StartConsume, Gold sizes the run, and the Change
 * coroutine moves the resource step by step through Take and WriteSlot. Two records steer the
 * outcome: the paid amounts, and the isEnough flags, which are raised when a run starts and
 * lowered again if it falls short. Enough reads only the flags, while AllPaid reads only the
 * amounts. Subclasses supply prices, labels and keys, and must call LoadPaid before SetUpSlots,
 * which derives everything from the paid amounts.
 */
#include "game/economy/PayStation.h"

#include "game/core/Amount.h"
#include "game/core/AudioManager.h"
#include "game/core/GameModel.h"
#include "game/core/Save.h"
#include "game/hud/UIManager.h"
#include "game/player/PlayerManager.h"
#include "platform/physics/Collider.h"
#include "platform/store/SaveStore.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <string>

namespace {

bool IsHero(const Collider* other) { return other && other->gameObject()->CompareTag("Player"); }

// The hero's paying effects: Money, YellowOre, RedOre, Gear, Energy.
int EffectIndex(ResourceType resource) {
    // The number is a position in the hero's effs list, so the two orders must agree; -1 makes
    // ShowEffect do nothing.
    switch (resource) {
    case ResourceType::Money: return 0;
    case ResourceType::YellowOre: return 1;
    case ResourceType::RedOre: return 2;
    case ResourceType::Gear: return 3;
    case ResourceType::Energy: return 4;
    }
    return -1;
}

int Held(const World& world, ResourceType resource) {
    const std::string_view key = ResourceName(resource);
    // A resource without a key counts as none held, so no run starts for it.
    return key.empty() ? 0 : GameModel::Amount(world, key);
}

}  // namespace

// Slots count from 1. Callers in this class dereference the result unchecked, so they must pass 1
// to 3; the same holds for Owed.
int* PayStation::Paid(int slot) {
    switch (slot) {
    case 1: return &currentlyCost1;
    case 2: return &currentlyCost2;
    case 3: return &currentlyCost3;
    }
    return nullptr;
}

int* PayStation::Owed(int slot) {
    switch (slot) {
    case 1: return &requiredCost1;
    case 2: return &requiredCost2;
    case 3: return &requiredCost3;
    }
    return nullptr;
}

int PayStation::RunSlot(int level, int number) const {
    if (number < 1 || number > slots) return 0;
    if (level == 1) return FullCost(1, 1) > 0 ? 1 : 0;
    // Change asks this at each step because the saved level can move on during a run, and a slot
    // with a price at one level may have none at the next.
    return FullCost(level, number) > 0 ? number : 0;
}

// ---- set-up

void PayStation::LoadPaid(int level) {
    for (int slot = 1; slot <= slots; ++slot) {
        const int full = FullCost(level, slot);
        const int stored = world().save.Load(PaidKey(slot), 0);
        // A stored 250 against a cost of 200 becomes 200, and a slot with no cost becomes 0. The
        // inner max keeps the upper bound from dropping below the lower one, which std::clamp does
        // not allow.
        const int paid = std::clamp(stored, 0, std::max(full, 0));
        if (paid != stored)
            world().log.Warning("save value " + std::string(PaidKey(slot)) + " = " + std::to_string(stored) +
                                " is outside 0 to " + std::to_string(std::max(full, 0)) + "; using " +
                                std::to_string(paid));
        *Paid(slot) = paid;
    }
}

void PayStation::SetUpSlots(int level) {
    for (int slot = 1; slot <= slots; ++slot) {
        const int full = FullCost(level, slot);
        // With 60 paid of 200 the flag is false, the slot owes 140 and the label reads "60/200". A
        // slot without a cost is only unflagged; its owed amount and label are left alone.
        isEnough[size_t(slot - 1)] = full > 0 && *Paid(slot) == full;
        if (full <= 0) continue;
        *Owed(slot) = full - *Paid(slot);
        if (Text* label = Label(level, slot)) label->text = std::to_string(*Paid(slot)) + "/" + std::to_string(full);
    }
}

// Owed amounts are not touched here; SetUpSlots must follow to derive them for the next level.
void PayStation::ClearPaid() {
    for (int slot = 1; slot <= slots; ++slot) {
        *Paid(slot) = 0;
        isEnough[size_t(slot - 1)] = false;
        world().Get<GameModel>().SetPaid(PaidKey(slot), 0);
    }
}

// ---- contact

void PayStation::OnTriggerEnter(Collider* other) {
    if (!IsHero(other)) return;
    if (upgrade) Tweens::Scale(upgrade->transform(), Vector3(TouchScale()), 0.5f);
    const int level = SavedLevel();
    for (int slot = 1; slot <= slots; ++slot) {
        const int full = FullCost(level, slot);
        // Each slot gets the amount held now, before any run has taken its first step, because a
        // run waits startWait first. Slots sharing a resource may therefore each plan on the same
        // amount, which Take sorts out later.
        if (full > 0) StartConsume(Held(world(), SlotResource(level, slot)), *Paid(slot), slot, full);
    }
    // Paid in full earlier without the level-up (a relaunch, or stepping off during a run's last wait).
    if (!AnyRunGoing() && AllPaid(level)) {
        // Enough looks at flags, not amounts, and a run stopped early may have left one down, so
        // they are raised to match what AllPaid has just confirmed.
        for (int slot = 1; slot <= slots; ++slot) isEnough[size_t(slot - 1)] = FullCost(level, slot) > 0;
        Enough();
    }
}

void PayStation::OnTriggerExit(Collider* other) {
    if (!IsHero(other)) return;
    HideEffects();
    if (upgrade) Tweens::Scale(upgrade->transform(), Vector3(restScale), 0.5f);
    if (isOpenIEnumerator) StopLatest();
}

void PayStation::StopConsume() {
    if (isOpenIEnumerator) StopLatest();
}

// Leaves the slot's paid and owed amounts and its label where they are, and isOpenIEnumerator set.
void PayStation::StopLatest() {
    // The open flag can outlast the run: a stopped run leaves it set, so a second exit gets this
    // far with nothing left to stop.
    if (!world().scheduler.IsRunning(consume)) return;
    StopCoroutine(consume);
    // A completing run for 200 that is stopped at 120 loses its flag, so it cannot count towards
    // the level-up; one stopped in its last wait has paid 200 and keeps it.
    const int level = SavedLevel();
    const size_t flag = size_t(consumeNumber - 1);
    if (consumeNumber >= 1 && consumeNumber <= slots)
        isEnough[flag] = isEnough[flag] && *Paid(consumeNumber) == FullCost(level, consumeNumber);
}

// ---- paying

void PayStation::StartConsume(int coinNum, int currentlyNeedCost, int number, int target) {
    // Despite its name, currentlyNeedCost is what the slot has already paid, so equality with
    // target means nothing is owed.
    if (coinNum <= 0 || currentlyNeedCost == target) return;
    if (RunGoing(number)) return;
    Gold(coinNum, currentlyNeedCost, *Owed(number), number);
    ShowEffect(SlotResource(SavedLevel(), number));
}

void PayStation::Gold(int goldCoinNum, int currentlyNeedCost, int requiredCost, int number) {
    if (requiredCost <= 0) return;
    // The flag goes up before anything is taken. Change lowers it if a step comes up short, and
    // StopLatest if the run is cut off.
    const bool completes = goldCoinNum >= requiredCost;
    if (completes) isEnough[size_t(number - 1)] = true;
    const int amount = completes ? requiredCost : goldCoinNum;
    // StartConsume has ruled out an empty purse and the check above a settled slot, so amount is
    // at least 1, and so is steps, which Change divides by.
    const int steps = std::min(amount, maxSteps);
    // The handle and consumeNumber must be set together, since StopLatest stops the one and
    // corrects the flag of the other; runs keeps the earlier slots' handles for RunGoing.
    consume = StartCoroutine(Change(currentlyNeedCost, amount, steps, number, completes));
    runs[size_t(number - 1)] = consume;
    consumeNumber = number;
}

Routine PayStation::Change(int oldMoney, int addNum, int change_speed, int number, bool completes) {
    isOpenIEnumerator = true;
    co_await WaitForSeconds{startWait};
    // Owing 140 with enough held gives 30 steps of 0.05 s: 29 of 4 and a last one of 4 + 20 = 24.
    // Owing 12 gives 12 steps of 1, 0.125 s apart, so both runs last equally long.
    const float time = runSeconds / float(change_speed);
    const int divisor = addNum / change_speed;
    const int remainder = addNum - divisor * change_speed;
    for (int i = 0; i < change_speed; ++i) {
        const int step = i == change_speed - 1 ? divisor + remainder : divisor;
        const int level = SavedLevel();
        const int taken = Take(level, number, step);
        if (taken < step) isEnough[size_t(number - 1)] = false;
        // The running total grows by what was really taken, not by the planned step, so the label
        // and the store never show more than the hero gave.
        oldMoney = Amount::Add(oldMoney, taken);
        if (const int slot = RunSlot(level, number)) WriteSlot(level, slot, oldMoney);
        if (AudioManager* audio = AudioManager::Instance(world())) audio->PlaySound("Drift");
        // This wait also follows the last step, so the slot can be paid in full a moment before
        // Enough is called. Stepping off in that gap leaves the level-up to the next contact.
        co_await WaitForSeconds{time};
    }
    if (completes) Enough();
    isOpenIEnumerator = false;
    HideEffects();
}

int PayStation::Take(int level, int number, int amount) {
    const int slot = RunSlot(level, number);
    if (!slot) return 0;
    const ResourceType resource = SlotResource(level, slot);
    const int held = Held(world(), resource);
    // Two stations touched at once share the hero's Money: a step never takes more than is left.
    const int taken = std::clamp(held, 0, amount);
    // With a HUD the spend goes through it, so the counter is refreshed too; without one the model
    // is changed directly.
    if (UIManager* ui = UIManager::Instance(world())) {
        const UIManager::ResourceRow row = ui->Row(resource);
        ui->AddGoldCoinNum(row.text, row.gold, row.coinNum, -taken);
    } else if (const std::string_view key = ResourceName(resource); !key.empty()) {
        world().Get<GameModel>().AddAmount(key, held, -taken);
    }
    return taken;
}

void PayStation::WriteSlot(int level, int slot, int paid) {
    const int full = FullCost(level, slot);
    *Owed(slot) = full - paid;
    *Paid(slot) = paid;
    if (Text* label = Label(level, slot)) label->text = std::to_string(paid) + "/" + std::to_string(full);
    world().Get<GameModel>().SetPaid(PaidKey(slot), paid);
}

// Slots without a cost are passed over, and a level with no cost slots leaves any false, so it
// never levels up.
void PayStation::Enough() {
    const int level = SavedLevel();
    bool any = false;
    for (int slot = 1; slot <= slots; ++slot) {
        if (FullCost(level, slot) <= 0) continue;
        if (!isEnough[size_t(slot - 1)]) return;
        any = true;
    }
    if (any) Show();
}

// ---- state

bool PayStation::RunGoing(int slot) const {
    return slot >= 1 && slot <= slots && world().scheduler.IsRunning(runs[size_t(slot - 1)]);
}

bool PayStation::AnyRunGoing() const {
    for (int slot = 1; slot <= slots; ++slot)
        if (RunGoing(slot)) return true;
    return false;
}

// Compares amounts because a flag may already be up for a run that is still paying.
bool PayStation::AllPaid(int level) {
    bool any = false;
    for (int slot = 1; slot <= slots; ++slot) {
        const int full = FullCost(level, slot);
        if (full <= 0) continue;
        if (*Paid(slot) != full) return false;
        any = true;
    }
    return any;
}

void PayStation::ShowEffect(ResourceType resource) {
    PlayerManager* hero = PlayerManager::Instance(world());
    const int index = EffectIndex(resource);
    if (hero && index >= 0 && index < int(hero->effs.size()) && hero->effs[size_t(index)])
        hero->effs[size_t(index)]->SetActive(true);
}

void PayStation::HideEffects() {
    if (PlayerManager* hero = PlayerManager::Instance(world()))
        for (const Ref<GameObject>& effect : hero->effs)
            if (effect) effect->SetActive(false);
}

// ---- helpers

void PayStation::ShowOnly(const std::vector<Ref<GameObject>>& list, int index) {
    // Hiding comes first, so an index outside the list leaves everything hidden.
    for (const Ref<GameObject>& go : list)
        if (go) go->SetActive(false);
    if (GameObject* shown = At(list, index)) shown->SetActive(true);
}

void PayStation::SetPicture(Image* image, const std::vector<std::string>& pictures, int index) {
    // An index outside the list keeps the picture already there.
    if (!image || index < 0 || index >= int(pictures.size())) return;
    image->sprite = pictures[size_t(index)];
    image->SetNativeSize();
}
