/*
 * Reads counts and marks straight from the preference store, but leaves raising and the claim test
 * to GameModel, so those rules are not repeated here.
 */
#include "game/meta/DailyCounters.h"

#include "game/core/GameModel.h"
#include "game/core/Keys.h"
#include "platform/scene/All.h"
#include "platform/store/PreferenceStore.h"

namespace DailyCounters {

namespace {
bool InRange(int row) { return row >= 0 && row < rows; }
}  // namespace

void Raise(World& world, int row) { world.Get<GameModel>().RaiseDailyCount(row); }

int Count(const World& world, int row) {
    // The range test comes first, so a bad row never indexes the key table.
    return InRange(row) ? world.prefs.GetInt(Keys::dailyCounters[row].key, 0) : 0;
}

bool Collected(const World& world, int row) {
    return InRange(row) && world.prefs.GetString(Keys::Daily(row)) == Keys::MissionClaimed;
}

bool Claimable(const World& world, int row) { return GameModel::Claimable(world, row); }

}  // namespace DailyCounters
