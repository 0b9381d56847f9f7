/*
 * Keeps one routine per purpose, indexed by AdType's value; values outside 0 to 3 are ignored.
 */
#include "game/ads/AdRewards.h"

namespace {

bool Known(AdType type) { return int(type) >= 0 && int(type) < AdRewards::purposes; }

}  // namespace

void AdRewards::Set(AdType type, BoundCall<> reward) {
    if (Known(type)) rewards[size_t(type)] = reward;
}

bool AdRewards::Reward(AdType type) const { return Known(type) && rewards[size_t(type)].Invoke(); }
