#pragma once
// The daily counters' one rule: each event adds 1; once a counter reaches its goal while that
// mission is unclaimed today, it is held at the goal and the task marker is due. Once claimed,
// it runs on uncapped.

#include "game/core/Keys.h"
#include "platform/store/PreferenceStore.h"

#include <limits>

namespace DailyCounter {

// row: 0 "Object", 1 "Random", 2 "BlindBox", 3 "Advertise". True when the task marker is to show.
inline bool Raise(PreferenceStore& prefs, int row) {
    const Keys::DailyCounter& counter = Keys::dailyCounters[row];
    const int now = prefs.GetInt(counter.key, 0);
    const int raised = now == std::numeric_limits<int>::max() ? now : now + 1;
    if (raised >= counter.goal && !prefs.HasKey(Keys::Daily(row))) {
        prefs.SetInt(counter.key, counter.goal);
        return true;
    }
    prefs.SetInt(counter.key, raised);
    return false;
}

inline constexpr int objectRow = 0, randomRow = 1, blindBoxRow = 2, advertiseRow = 3;

}  // namespace DailyCounter
