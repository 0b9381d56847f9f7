#include "game/meta/DailyCounters.h"

#include "game/core/Keys.h"
#include "game/economy/Amount.h"
#include "game/economy/UIManager.h"
#include "platform/scene/All.h"
#include "platform/store/PreferenceStore.h"

namespace DailyCounters {

namespace {
bool InRange(int row) { return row >= 0 && row < rows; }
}  // namespace

void Raise(World& world, int row) {
    if (!InRange(row)) return;
    const Keys::DailyCounter& counter = Keys::dailyCounters[row];
    PreferenceStore& prefs = world.prefs;
    const int value = Amount::Add(prefs.GetInt(counter.key, 0), 1);
    prefs.SetInt(counter.key, value);
    if (value >= counter.goal && !prefs.HasKey(Keys::Daily(row))) {
        prefs.SetInt(counter.key, counter.goal);
        if (UIManager* ui = UIManager::Instance(); ui && ui->taskPoint) ui->taskPoint->SetActive(true);
    }
}

int Count(const World& world, int row) {
    return InRange(row) ? world.prefs.GetInt(Keys::dailyCounters[row].key, 0) : 0;
}

bool Collected(const World& world, int row) {
    return InRange(row) && world.prefs.GetString(Keys::Daily(row)) == Keys::MissionClaimed;
}

bool Claimable(const World& world, int row) {
    return InRange(row) && Count(world, row) >= Keys::dailyCounters[row].goal && !world.prefs.HasKey(Keys::Daily(row));
}

}  // namespace DailyCounters
