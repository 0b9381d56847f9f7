#pragma once
// What the game's features call for ads. It only forwards to the router, AdsManager.instance.

#include "game/ads/AdType.h"
#include "platform/scene/All.h"

class AdMiddleware final : public ComponentOf<AdMiddleware> {
public:
    static inline AdMiddleware* _adMiddleware = nullptr;  // the component, stored at creation

    void ShowRewardAd(AdType adType);  // the reward of adType runs once it is earned
    void ShowInterstitialAd();
    bool AdIsLoaded() const;           // a rewarded ad is ready

protected:
    void Awake() override;
    void OnDestroy() override;         // empties _adMiddleware, so it never dangles

private:
    bool NoRouter() const;             // logged once
    mutable bool reported = false;
};
