#pragma once
// The adapter to the mobile ads SDK, and the only component that talks to it. It sets the SDK
// up, keeps one banner, one interstitial and one rewarded ad on request, shows the two
// full-screen ads when the router asks, and hands every notice to the router (AdsManager) on the
// main thread. A notice from an ad it has since replaced is ignored: only the ads it holds speak.
//
// Reloads: the banner once the SDK is set up; an interstitial and a rewarded ad at once, and
// again after each closes; a rewarded ad again about 5 s of game time after a failed load, while
// the device has a network.

#include "platform/ads/AdsSdk.h"
#include "platform/scene/All.h"

#include <string>

class AdMobManager final : public ComponentOf<AdMobManager> {
public:
    void Init();
    void ShowInterstitialAd();             // when the SDK has it loaded; otherwise nothing
    void ShowRewardedAd();                 // when the SDK has it loaded; otherwise nothing
    void ShowBanner();
    void HideBanner();

    AdBanner bannerView;                   // none before the first banner request
    AdInterstitial interstitialAd;         // of the last request
    AdRewarded rewardedAd;                 // of the last request

    // The game's own ad units, used when DataManager.adIsRelease is set (from content/ads.json);
    // otherwise the SDK's public test units.
    std::string releaseBannerId, releaseInterstitialId, releaseRewardedId;

    static constexpr float retrySeconds = 5;  // game time after a failed rewarded load

    FIELDS(AdMobManager, releaseBannerId, releaseInterstitialId, releaseRewardedId)

private:
    // Runs on the SDK's thread: hands the banner request to the main loop.
    static void HandleInitCompleteAction(Ref<AdMobManager> self, AdsSdk& sdk, const AdsInitStatus& status);
    void RequestBannerAd();
    void HandleBannerAdLoad(const AdNotice& notice);
    void RequestAndLoadInterstitialAd();
    void HandleInterstitialAdOpen(const AdNotice& notice);
    void HandleInterstitialAdClosed(const AdNotice& notice);
    void RequestAndLoadRewardedAd();
    void HandleRewardedAdClosed(const AdNotice& notice);
    void HandleShowResult(const AdNotice& notice);
    void HandleLoaded(const AdNotice& notice);
    void HandleFailedToLoad(const AdNotice& notice);
    void HandleOpen(const AdNotice& notice);
    Routine RewardIsLoad();

    bool IsRelease() const;
    bool IsNetworkReachability() const;
    AdsSdk& Sdk() const;

    RoutineHandle rewardIsLoad;            // one retry at a time
};
