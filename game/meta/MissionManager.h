#pragma once
// One row of the daily missions panel. The rest of its behaviour comes with the meta subsystem.

#include "platform/scene/All.h"

class MissionManager : public ComponentOf<MissionManager> {
public:
    void SkipAd() {}                          // reward of the skip button's ad: completes this row
};
