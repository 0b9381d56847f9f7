/*
 * Passes ad requests on to AdsManager, looked up afresh on each call; NoRouter guards every call,
 * so without a router requests do nothing and AdIsLoaded answers false.
 */
#include "game/ads/AdMiddleware.h"

#include "game/ads/AdsManager.h"

void AdMiddleware::Awake() { world().slots.Set(this); }

void AdMiddleware::OnDestroy() {
    // Clears the slot only if it still holds this component, so a later one stays registered.
    if (_adMiddleware(world()) == this) world().slots.Set<AdMiddleware>(nullptr);
}

bool AdMiddleware::NoRouter() const {
    if (AdsManager::instance(world())) return false;
    if (!reported) world().log.Warning("AdMiddleware: no AdsManager in this run; ads and their rewards are off");
    reported = true;
    return true;
}

void AdMiddleware::ShowRewardAd(AdType adType) {
    if (!NoRouter()) AdsManager::instance(world())->ShowRewardedAd(adType);
}

void AdMiddleware::ShowInterstitialAd() {
    if (!NoRouter()) AdsManager::instance(world())->ShowInterstitialAd();
}

bool AdMiddleware::AdIsLoaded() const { return !NoRouter() && AdsManager::instance(world())->IsLoaded(); }
