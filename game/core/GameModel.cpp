/*
 * Each change of a stored value writes or deletes its keys first and notifies last. Values of the
 * save store go through Saved(), which also refreshes Save, while those of the preference store go
 * straight to Tell(). Listeners, reward routines and links sit in fixed arrays with no call to
 * remove them, so an owner that is gone is noticed only when its entry is next used or its place
 * is needed.
 */
#include "game/core/GameModel.h"

#include "game/core/Amount.h"
#include "game/core/Keys.h"
#include "game/core/Save.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"

#include <algorithm>
#include <string>

namespace {

// The Save field a resource's amount is read from.
int Save::*FieldOf(std::string_view key) {
    if (key == Keys::Money) return &Save::money;
    if (key == Keys::Energy) return &Save::energy;
    if (key == Keys::YellowOre) return &Save::yellowOre;
    if (key == Keys::RedOre) return &Save::redOre;
    if (key == Keys::Gear) return &Save::gear;
    // Levels, payments and other keys have no field here, so Amount() reads them from the store.
    return nullptr;
}

bool DailyRow(int row) { return row >= 0 && row < int(std::size(Keys::dailyCounters)); }

}  // namespace

int GameModel::Amount(const World& world, std::string_view key) {
    if (const Save* save = Save::Instance(world))
        if (int Save::*field = FieldOf(key)) return save->*field;
    return world.save.Load(key, 0);
}

int GameModel::AddAmount(std::string_view key, int current, int add) {
    // The sum starts from the caller's current, not from the store: current 100 and add 50 save
    // 150 whatever was stored. The leading :: is needed because the member Amount hides the outer
    // one.
    const int amount = ::Amount::Add(current, add);
    world.save.Save(key, amount);
    Saved(GameChange::Amount, key);
    return amount;
}

void GameModel::SetLevel(std::string_view key, int level) {
    world.save.Save(key, level);
    Saved(GameChange::Level, key);
}

void GameModel::SetWin() {
    world.save.Save(Keys::IsWin, true);
    Saved(GameChange::Win, Keys::IsWin);
}

void GameModel::SetPaid(std::string_view key, int paid) {
    world.save.Save(key, paid);
    Saved(GameChange::Paid, key);
}

void GameModel::SetMissionNum(int claimed) {
    world.save.Save(Keys::MissionNum, claimed);
    Saved(GameChange::Missions, Keys::MissionNum);
}

void GameModel::RaiseDailyCount(int row) {
    if (!DailyRow(row)) return;
    const Keys::DailyCounter& counter = Keys::dailyCounters[row];
    const int count = ::Amount::Add(world.prefs.GetInt(counter.key, 0), 1);
    // With goal 20 and no claim, 19 becomes 20 and the next raise gives 21, held at 20; after the
    // claim it goes on to 21.
    const bool capped = count >= counter.goal && !world.prefs.HasKey(Keys::Daily(row));
    SetDailyCount(row, capped ? counter.goal : count);
}

void GameModel::SetDailyCount(int row, int count) {
    if (!DailyRow(row)) return;
    world.prefs.SetInt(Keys::dailyCounters[row].key, count);
    Tell(GameChange::DailyCount, Keys::dailyCounters[row].key);
}

void GameModel::MarkDailyClaimed(int row) {
    if (!DailyRow(row)) return;
    // The key's presence is the claim: the checks here use HasKey and not the text, so StartDay()
    // has to delete it.
    const std::string mark = Keys::Daily(row);
    world.prefs.SetString(mark, Keys::MissionClaimed);
    Tell(GameChange::DailyMark, mark);
}

void GameModel::StartDay() {
    for (int row = 0; row < int(std::size(Keys::dailyCounters)); ++row) world.prefs.DeleteKey(Keys::Daily(row));
    for (const Keys::DailyCounter& counter : Keys::dailyCounters) world.prefs.DeleteKey(counter.key);
    // The counters and marks are all gone before anyone is told, and the empty key stands for
    // several changed at once. MissionNum still has its old value during this call; its own notice
    // follows.
    Tell(GameChange::DailyCount, {});
    SetMissionNum(0);
}

void GameModel::SetSignNum(int days) {
    world.prefs.SetInt(Keys::SignNum, days);
    Tell(GameChange::SignIn, Keys::SignNum);
}

void GameModel::SetSignData(std::string_view dateTime) {
    world.prefs.SetString(Keys::SignData, dateTime);
    Tell(GameChange::SignIn, Keys::SignData);
}

void GameModel::ClearSignIn() {
    world.prefs.DeleteKey(Keys::SignNum);
    world.prefs.DeleteKey(Keys::SignData);
    Tell(GameChange::SignIn, {});
}

void GameModel::SetSwitch(std::string_view key, bool on) {
    world.prefs.SetInt(key, on ? 1 : 0);
    Tell(GameChange::Setting, key);
}

void GameModel::SetLanguage(Language language) {
    world.prefs.SetInt(Keys::CurrentLanguage, int(language));
    Tell(GameChange::Language, Keys::CurrentLanguage);
}

bool GameModel::Claimable(const World& world, int row) {
    return DailyRow(row) && world.prefs.GetInt(Keys::dailyCounters[row].key, 0) >= Keys::dailyCounters[row].goal &&
           !world.prefs.HasKey(Keys::Daily(row));
}

bool GameModel::Listen(Listener listener) {
    if (!listener) return false;
    // Compacted only when full: with 3 of 16 owners gone, 13 move to the front and the new
    // listener takes index 13. One bound to no owner is never dropped.
    if (listenerCount == maxListeners) {
        // Places of listeners that are gone are taken again, in the order the rest began.
        const auto live = std::remove_if(listeners.begin(), listeners.end(),
                                         [](const Listener& l) { return l.Owner() && !Object::Resolve(l.Owner()); });
        listenerCount = int(live - listeners.begin());
        std::fill(live, listeners.end(), Listener{});
        if (listenerCount == maxListeners) return false;
    }
    listeners[size_t(listenerCount++)] = listener;
    return true;
}

void GameModel::Saved(GameChange what, std::string_view key) {
    // Reloaded before the listeners run, since Amount() prefers Save's field and would hand them
    // the old number.
    if (Save* save = Save::Instance(world)) save->Reload(key);
    Tell(what, key);
}

void GameModel::Tell(GameChange what, std::string_view key) {
    // The count is read at each step, so a listener added during this loop is told of this change
    // too, while free places last.
    for (int i = 0; i < listenerCount; ++i) listeners[size_t(i)].Invoke(what, key);
}

void GameModel::SetReward(int purpose, BoundCall<> reward) {
    if (purpose >= 0 && purpose < maxPurposes) rewards[size_t(purpose)] = reward;
}

bool GameModel::Reward(int purpose) const {
    return purpose >= 0 && purpose < maxPurposes && rewards[size_t(purpose)].Invoke();
}

GameModel::Link* GameModel::LinkOf(const void* key) {
    // Places fill from the front and are never emptied, so the first free one proves that the
    // interface has none further on. Providing again overwrites the interface's own place.
    for (Link& link : links)
        if (link.key == key || !link.key) return &link;
    world.log.Warning("GameModel: more than " + std::to_string(maxLinks) + " interfaces provided");
    return nullptr;
}

// Does not look at the owner; Provided() has to resolve it before using the implementer.
const GameModel::Link* GameModel::FindLink(const void* key) const {
    for (const Link& link : links)
        if (link.key == key) return &link;
    return nullptr;
}
