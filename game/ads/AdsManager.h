#pragma once
// The ad router, one for the whole run: it selects the ad network on its first frame (which sets
// the ads SDK up), remembers what the rewarded ad asked for last was for, and when that ad closes
// after its reward was earned runs the purpose's reward routine. With Config::isNotAd set, a
// request that finds no ad ready is rewarded at once, inside the request. It tells the game
// scene whether a rewarded ad is ready (RefreshAdBtn), and stops the music under full-screen ads.
//
// It survives scene loads; a later one removes its own scene object, so the SDK is set up once.

#include "game/ads/AdMobManager.h"
#include "game/ads/AdType.h"
#include "game/ads/AdsType.h"
#include "game/ads/PangolinManager.h"
#include "platform/scene/All.h"
#include "platform/ui/UiEvent.h"

class AudioSource;

class AdsManager final : public ComponentOf<AdsManager> {
public:
    // The world's router: set at creation, emptied when destroyed.
    static AdsManager* instance(const World& world) { return world.slots.Get<AdsManager>(); }

    void ShowRewardedAd(AdType type);
    void ShowInterstitialAd();
    void ShowBanner();
    void HideBanner();
    bool InterstitialAdIsLoad() const;     // the network is Admob and its interstitial is loaded
    bool CheckInterstitialAd() const;      // the network is Admob and it holds an interstitial
    void ShowAdBtn();                      // raises RefreshAdBtn at once, in a scene named "Main" only

    bool IsLoaded() const { return isLoaded; }
    bool BannerIsLoaded() const { return bannerIsLoaded; }

    // Raised with isLoaded; listeners run in the order they subscribed.
    UiEvent<bool> RefreshAdBtn;

    // The adapter's notices (rewarded, interstitial, banner); HandleRewardedAdClosed also grants
    // a reward at once in the no-ad mode.
    void HandleLoaded();
    void HandleFailedToLoad();
    void HandleOpen();
    void HandleShowResult();
    void HandleRewardedAdClosed();
    void HandleInterstitialAdOpen();
    void HandleInterstitialAdClosed();
    void HandleBannerAdLoad();

    Ref<AdMobManager> adMob;               // the adapter of Admob
    Ref<PangolinManager> pangolin;         // never used
    AdsType adsType = AdsType::Admob;      // the network selected

    FIELDS(AdsManager, adMob, pangolin, adsType)

protected:
    void Awake() override;
    void Start() override;                 // selects Admob
    void Update() override;                // reports every change of isLoaded, in every scene
    void OnDestroy() override;

private:
    void SwitchAdType(AdsType type);
    void Reward();                         // the reward routine its feature handed the game model for adType
    void SaveMusic();
    AudioSource* Music() const;
    bool MusicOn() const;

    AdType adType = AdType::Sign;          // purpose of the rewarded ad asked for last
    bool isFinish = false;                 // the reward of the ad now showing is earned
    bool isLoaded = false;                 // a rewarded ad is ready
    bool bannerIsLoaded = false;           // a banner loaded at least once
    float t = 0;                           // music position saved when a full-screen ad opened
    bool temp = false;                     // isLoaded as the per-frame check last reported it
    bool musicSaved = false;               // a full-screen ad opened and stopped the music since
};
