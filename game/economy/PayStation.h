#pragma once
// What the two weapon stations and the final station share: the hero pays a station by standing
// on it. At each contact every cost slot of the level that is not paid in full pays in a timed
// run: 0.1 s, then at most 30 steps 1.5 s apart in all (the remainder on the last step), each
// taking its share through the gain and spend path, counting the slot's label up and playing
// "Drift". A run that will complete its slot flags the slot as it starts and, at its end, levels
// up (Show) when every slot of the level stands flagged. Stepping off stops only the latest run.
// Each step looks its resource and slot up by the level saved at that moment.
//
// Where the plain rules would lose or forge a payment:
// - a step takes no more than the hero holds then; a step that could not take its full share
//   unflags its slot, so a short payment never levels up;
// - a stopped run unflags its slot unless the slot is paid in full;
// - a slot whose run is still going starts no second run;
// - what has been paid is kept in the save store, so a relaunch goes on from it, and a contact
//   that finds every slot paid in full with no run going levels up at once.

#include "game/core/ResourceType.h"
#include "platform/scene/All.h"
#include "platform/time/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class PayStation : public Component {
public:
    using Base = Component;

    void StopConsume();                       // stops the latest run, as stepping off does

    Ref<GameObject> upgrade;                  // the pad: scaled as the hero steps on and off
    bool isOpenIEnumerator = false;           // set as a run begins, cleared as any run ends
    RoutineHandle consume;                    // the run started last
    int requiredCost1 = 0, requiredCost2 = 0, requiredCost3 = 0;    // still owed, by slot
    int currentlyCost1 = 0, currentlyCost2 = 0, currentlyCost3 = 0; // paid, by slot
    std::array<bool, 3> isEnough{};           // by slot: paid in full, or a completing run is going

    static constexpr int slots = 3;
    static constexpr int maxSteps = 30;
    static constexpr float startWait = 0.1f;
    static constexpr float runSeconds = 1.5f;
    static constexpr float restScale = 10;    // the pad once the hero has stepped off

    FIELDS(PayStation, upgrade, isOpenIEnumerator, requiredCost1, requiredCost2, requiredCost3, currentlyCost1,
           currentlyCost2, currentlyCost3)

protected:
    // What the station sells, by the saved level (the final station has no levels).
    virtual int SavedLevel() const = 0;
    virtual int FullCost(int level, int slot) const = 0;             // 0: the level has no such slot
    virtual ResourceType SlotResource(int level, int slot) const = 0;
    virtual Text* Label(int level, int slot) = 0;
    virtual std::string_view PaidKey(int slot) const = 0;
    virtual float TouchScale() const = 0;                            // the pad while the hero stands on it
    virtual void Show() = 0;                                         // the level-up, or the win

    // The slot a step of a run for slot number updates at the level: at level 1 every run pays
    // slot 1; 0 when the level has no such slot.
    int RunSlot(int level, int number) const;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    void StartConsume(int coinNum, int currentlyNeedCost, int number, int target);
    void Gold(int goldCoinNum, int currentlyNeedCost, int requiredCost, int number);
    Routine Change(int oldMoney, int addNum, int change_speed, int number, bool completes);
    void Enough();                            // Show when every slot of the level stands flagged

    // The paid amounts of the level from the store, each held within its slot's cost.
    void LoadPaid(int level);
    // Owed amounts, labels ("paid/cost") and flags of the level's slots from what is paid.
    void SetUpSlots(int level);
    // Nothing paid and nothing flagged, in memory and in the store; for the next level.
    void ClearPaid();
    void HideEffects();

    int* Paid(int slot);
    int* Owed(int slot);

    // Small scene helpers of the stations; a missing entry is skipped.
    template <class T>
    static T* At(const std::vector<Ref<T>>& list, int index) {
        return index >= 0 && index < int(list.size()) ? list[size_t(index)].Get() : nullptr;
    }
    static void ShowOnly(const std::vector<Ref<GameObject>>& list, int index);  // hides the others
    static void SetPicture(Image* image, const std::vector<std::string>& pictures, int index);  // native size

private:
    bool RunGoing(int slot) const;
    bool AnyRunGoing() const;
    bool AllPaid(int level);
    int Take(int level, int number, int amount);   // what the hero could give of it
    void WriteSlot(int level, int slot, int paid);
    void ShowEffect(ResourceType resource);
    void StopLatest();

    std::array<RoutineHandle, slots> runs{};  // by slot
    int consumeNumber = 0;                    // the slot of the run started last
};
