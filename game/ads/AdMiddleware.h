#pragma once
// What the game's features call for ads. It only forwards to the router, the world's AdsManager.

#include "game/ads/AdType.h"
#include "platform/scene/All.h"

class AdMiddleware final : public ComponentOf<AdMiddleware> {
public:
    // The world's component, stored at creation.
    static AdMiddleware* _adMiddleware(const World& world) { return world.slots.Get<AdMiddleware>(); }

    void ShowRewardAd(AdType adType);  // the reward of adType runs once it is earned
    void ShowInterstitialAd();
    bool AdIsLoaded() const;           // a rewarded ad is ready

protected:
    void Awake() override;
    void OnDestroy() override;         // empties its world's slot, so it never dangles

private:
    bool NoRouter() const;             // logged once
    mutable bool reported = false;
};
