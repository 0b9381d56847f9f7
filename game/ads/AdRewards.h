#pragma once
// Each rewarded ad's purpose and the routine that grants it, in one world. The features that ask
// for rewarded ads stand above the ad router and hand it their routines here, so the router runs
// a purpose's reward without knowing the feature. A routine is bound to its owner: once the owner
// is gone its reward calls nothing.

#include "game/ads/AdType.h"
#include "platform/base/BoundCall.h"
#include "platform/scene/World.h"

#include <array>

class AdRewards final : public WorldSystem {
public:
    explicit AdRewards(World&) {}
    void Run(Phase) override {}

    static constexpr int purposes = 4;          // AdType's values, 0 to 3

    void Set(AdType type, BoundCall<> reward);   // the purpose's routine from now on
    bool Reward(AdType type) const;              // false, calling nothing, when no live routine is set

private:
    std::array<BoundCall<>, purposes> rewards{};  // by AdType
};
