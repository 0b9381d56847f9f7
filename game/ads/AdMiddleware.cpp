/*
 * Passes ad requests from the game's features on to AdsManager::instance. Each request goes
 * through NoRouter first, so without a router it does nothing, AdIsLoaded answers false, and the
 * component logs a single warning however often it is asked.
 */
#include "game/ads/AdMiddleware.h"

#include "game/ads/AdsManager.h"

void AdMiddleware::Awake() { _adMiddleware = this; }

void AdMiddleware::OnDestroy() {
    if (_adMiddleware == this) _adMiddleware = nullptr;
}

bool AdMiddleware::NoRouter() const {
    if (AdsManager::instance) return false;
    if (!reported) world().log.Warning("AdMiddleware: no AdsManager in this run; ads and their rewards are off");
    reported = true;
    return true;
}

void AdMiddleware::ShowRewardAd(AdType adType) {
    if (!NoRouter()) AdsManager::instance->ShowRewardedAd(adType);
}

void AdMiddleware::ShowInterstitialAd() {
    if (!NoRouter()) AdsManager::instance->ShowInterstitialAd();
}

bool AdMiddleware::AdIsLoaded() const { return !NoRouter() && AdsManager::instance->IsLoaded(); }
