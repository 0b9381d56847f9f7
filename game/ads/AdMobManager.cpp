/*
 * Each request picks a unit by IsRelease, replaces the ad held for its kind, attaches the
 * listeners and then loads. Each handler first drops a notice that the held ad did not send, then
 * looks the router up anew and calls it if there is one. The Closed handlers request the next
 * full-screen ad, while a failed rewarded load goes through the RewardIsLoad routine. Init starts
 * this cycle, with the banner waiting for the SDK's completion callback.
 */
#include "game/ads/AdMobManager.h"

#include "game/ads/AdsManager.h"
#include "game/core/DataManager.h"
#include "platform/device/Application.h"

AdsSdk& AdMobManager::Sdk() const { return world().Get<AdsSdk>(); }

// False while there is no DataManager, so a request made then uses the test units.
bool AdMobManager::IsRelease() const {
    const DataManager* data = DataManager::Instance(world());
    return data && data->adIsRelease;
}

// DataManager's rule; the loading scene has no DataManager yet.
bool AdMobManager::IsNetworkReachability() const {
    if (const DataManager* data = DataManager::Instance(world())) return data->IsNetworkReachability();
    const NetworkReachability reach = world().Get<Application>().internetReachability;
    return reach == NetworkReachability::ViaCarrierDataNetwork || reach == NetworkReachability::ViaLocalAreaNetwork;
}

void AdMobManager::Init() {
    AdsSdk& sdk = Sdk();
    // The callback may come after this component is gone, so it carries a Ref instead of a bare
    // this.
    sdk.Initialize([self = Ref<AdMobManager>(this), at = &sdk](const AdsInitStatus& status) {
        HandleInitCompleteAction(self, *at, status);
    });
    // These two do not wait for the completion callback; only the banner does.
    RequestAndLoadRewardedAd();
    RequestAndLoadInterstitialAd();
}

void AdMobManager::HandleInitCompleteAction(Ref<AdMobManager> self, AdsSdk& sdk, const AdsInitStatus&) {
    // The Ref is resolved inside the queued call, on the main thread, so a component destroyed in
    // the meantime gives null and no banner is requested.
    sdk.RunOnMainLoop([self] {
        if (AdMobManager* adapter = self.Get()) adapter->RequestBannerAd();
    });
}

// ---- banner

void AdMobManager::RequestBannerAd() {
    const std::string_view unit = IsRelease() ? std::string_view(releaseBannerId) : AdsSdk::testBannerUnit;
    // The old banner is destroyed before its handle is overwritten; afterwards nothing here could
    // hide or remove it.
    if (bannerView) bannerView.Destroy();
    bannerView = Sdk().CreateBanner(unit, AdSize::Smart, AdPosition::Bottom);
    bannerView.OnLoaded().AddListener(this, &AdMobManager::HandleBannerAdLoad);
    bannerView.LoadAd(AdRequest{});
}

void AdMobManager::HandleBannerAdLoad(const AdNotice& notice) {
    if (!bannerView.Sent(notice)) return;
    if (AdsManager* router = AdsManager::instance(world())) router->HandleBannerAdLoad();
}

void AdMobManager::ShowBanner() {
    if (bannerView) bannerView.Show();
}

void AdMobManager::HideBanner() {
    if (bannerView) bannerView.Hide();
}

// ---- interstitial

void AdMobManager::RequestAndLoadInterstitialAd() {
    const std::string_view unit =
        IsRelease() ? std::string_view(releaseInterstitialId) : AdsSdk::testInterstitialUnit;
    interstitialAd = Sdk().CreateInterstitial(unit);
    // Listeners go on before LoadAd, so a notice raised early in the load still finds them. They
    // belong to this ad object, so every new request must attach them again.
    interstitialAd.OnOpening().AddListener(this, &AdMobManager::HandleInterstitialAdOpen);
    interstitialAd.OnClosed().AddListener(this, &AdMobManager::HandleInterstitialAdClosed);
    interstitialAd.LoadAd(AdRequest{});
}

void AdMobManager::HandleInterstitialAdOpen(const AdNotice& notice) {
    if (!interstitialAd.Sent(notice)) return;
    if (AdsManager* router = AdsManager::instance(world())) router->HandleInterstitialAdOpen();
}

void AdMobManager::HandleInterstitialAdClosed(const AdNotice& notice) {
    if (!interstitialAd.Sent(notice)) return;
    if (AdsManager* router = AdsManager::instance(world())) router->HandleInterstitialAdClosed();
    // Comes after the router's call, which restores the music and time scale. From here
    // interstitialAd is a new object, and further notices from the closed one fail the Sent check.
    RequestAndLoadInterstitialAd();
}

void AdMobManager::ShowInterstitialAd() {
    if (interstitialAd.IsLoaded()) interstitialAd.Show();
}

// ---- rewarded

void AdMobManager::RequestAndLoadRewardedAd() {
    const std::string_view unit = IsRelease() ? std::string_view(releaseRewardedId) : AdsSdk::testRewardedUnit;
    rewardedAd = Sdk().CreateRewarded(unit);
    rewardedAd.OnLoaded().AddListener(this, &AdMobManager::HandleLoaded);
    rewardedAd.OnFailedToLoad().AddListener(this, &AdMobManager::HandleFailedToLoad);
    rewardedAd.OnOpening().AddListener(this, &AdMobManager::HandleOpen);
    rewardedAd.OnEarnedReward().AddListener(this, &AdMobManager::HandleShowResult);
    rewardedAd.OnClosed().AddListener(this, &AdMobManager::HandleRewardedAdClosed);
    rewardedAd.LoadAd(AdRequest{});
}

void AdMobManager::HandleLoaded(const AdNotice& notice) {
    if (!rewardedAd.Sent(notice)) return;
    if (AdsManager* router = AdsManager::instance(world())) router->HandleLoaded();
}

void AdMobManager::HandleFailedToLoad(const AdNotice& notice) {
    if (!rewardedAd.Sent(notice)) return;
    // A retry already waiting is kept, not restarted: a second failure 3 s into the wait still
    // leaves 2 s to go. With no network no retry is started, but the router is told of the failure
    // either way.
    if (IsNetworkReachability() && !world().scheduler.IsRunning(rewardIsLoad))
        rewardIsLoad = StartCoroutine(RewardIsLoad());
    if (AdsManager* router = AdsManager::instance(world())) router->HandleFailedToLoad();
}

void AdMobManager::HandleOpen(const AdNotice& notice) {
    if (!rewardedAd.Sent(notice)) return;
    if (AdsManager* router = AdsManager::instance(world())) router->HandleOpen();
}

void AdMobManager::HandleShowResult(const AdNotice& notice) {
    // Arrives separately from the closing notice; the router only notes it here and grants the
    // reward on closing.
    if (!rewardedAd.Sent(notice)) return;
    if (AdsManager* router = AdsManager::instance(world())) router->HandleShowResult();
}

void AdMobManager::HandleRewardedAdClosed(const AdNotice& notice) {
    if (!rewardedAd.Sent(notice)) return;
    // The reward runs first, then the next ad is asked for.
    if (AdsManager* router = AdsManager::instance(world())) router->HandleRewardedAdClosed();
    RequestAndLoadRewardedAd();
}

void AdMobManager::ShowRewardedAd() {
    if (rewardedAd.IsLoaded()) rewardedAd.Show();
}

// Counts game time frame by frame: longer at a slower time scale, and never while it is 0 or
// held. Measured on the game clock itself, so rounding of a frame's length cannot stretch it.
Routine AdMobManager::RewardIsLoad() {
    const Ticks start = world().time.GameTicks();
    while (world().time.GameTicks() - start < SecondsToTicks(retrySeconds)) co_await NextFrame{};
    RequestAndLoadRewardedAd();
}
