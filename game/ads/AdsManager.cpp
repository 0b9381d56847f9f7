/*
 * Sits between the game's ad requests and the adapter's notices. A rewarded request stores its
 * purpose in adType, HandleShowResult sets isFinish, and HandleRewardedAdClosed grants the reward
 * only if that flag is set, so the earned notice must precede the closing one. Opening a
 * full-screen ad saves the music position in t, and closing it restores the music. isLoaded
 * reaches RefreshAdBtn's listeners at once in the main scene, and through Update elsewhere.
 */
#include "game/ads/AdsManager.h"

#include "game/ads/AdMobManager.h"
#include "game/core/GameModel.h"
#include "game/core/AudioManager.h"
#include "game/core/Config.h"
#include "game/core/GameModel.h"
#include "game/core/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/PreferenceStore.h"

void AdsManager::Awake() {
    if (AdsManager* held = instance(world()); held && held != this) {
        world().Destroy(gameObject());
        return;
    }
    world().slots.Set(this);
    world().DontDestroyOnLoad(gameObject());
}

void AdsManager::OnDestroy() {
    // A duplicate removed by Awake never took the slot, so its end must not empty it.
    if (instance(world()) == this) world().slots.Set<AdsManager>(nullptr);
}

void AdsManager::Start() {
    if (instance(world()) == this) SwitchAdType(AdsType::Admob);
}

void AdsManager::SwitchAdType(AdsType type) {
    adsType = type;
    if (type != AdsType::Admob) return;
    if (AdMobManager* adapter = adMob.Get()) adapter->Init();
    world().log.Info("加载admob");
}

void AdsManager::Update() {
    // Compares with the last reported value, so a change that is undone before the next frame is
    // not reported here.
    if (isLoaded == temp) return;
    if (RefreshAdBtn.ListenerCount() > 0) RefreshAdBtn.Invoke(isLoaded);
    temp = isLoaded;
}

// ---- asked by the game

void AdsManager::ShowRewardedAd(AdType type) {
    adType = type;
    if (isLoaded) {
        if (adsType == AdsType::Admob)
            if (AdMobManager* adapter = adMob.Get()) adapter->ShowRewardedAd();
        // Cleared without waiting for the opening notice, so a second request before the next load
        // does not show this ad again.
        isLoaded = false;
        ShowAdBtn();
        return;
    }
    if (Config::isNotAd) {
        // Stands in for the earned notice, without which the closing handler would grant nothing.
        isFinish = true;
        HandleRewardedAdClosed();
    }
}

void AdsManager::ShowInterstitialAd() {
    if (adsType != AdsType::Admob) return;
    if (AdMobManager* adapter = adMob.Get()) adapter->ShowInterstitialAd();
}

void AdsManager::ShowBanner() {
    if (AdMobManager* adapter = adMob.Get(); adapter && adapter->bannerView) adapter->bannerView.Show();
}

void AdsManager::HideBanner() {
    if (AdMobManager* adapter = adMob.Get(); adapter && adapter->bannerView) adapter->bannerView.Hide();
}

bool AdsManager::InterstitialAdIsLoad() const {
    const AdMobManager* adapter = adMob.Get();
    return adsType == AdsType::Admob && adapter && adapter->interstitialAd.IsLoaded();
}

bool AdsManager::CheckInterstitialAd() const {
    const AdMobManager* adapter = adMob.Get();
    return adsType == AdsType::Admob && adapter && bool(adapter->interstitialAd);
}

void AdsManager::ShowAdBtn() {
    const std::string& scene = world().ActiveSceneName();
    if (scene == "Main" && RefreshAdBtn.ListenerCount() > 0) RefreshAdBtn.Invoke(isLoaded);
}

// ---- the adapter's notices

void AdsManager::HandleLoaded() {
    isLoaded = true;
    ShowAdBtn();
}

void AdsManager::HandleFailedToLoad() {
    isLoaded = false;
    ShowAdBtn();
}

void AdsManager::HandleOpen() {
    SaveMusic();
    isLoaded = false;
    ShowAdBtn();
}

void AdsManager::HandleShowResult() { isFinish = true; }

void AdsManager::HandleRewardedAdClosed() {
    // Only an ad that really opened stopped the music; a reward granted at once leaves it be.
    if (musicSaved && MusicOn())
        if (AudioSource* music = Music()) {
            music->SetTime(t);
            music->Play();
        }
    musicSaved = false;
    // An ad closed before its reward was earned ends here.
    if (!isFinish) return;
    Reward();
    isFinish = false;
}

void AdsManager::HandleInterstitialAdOpen() { SaveMusic(); }

void AdsManager::HandleInterstitialAdClosed() {
    // Game time runs at normal speed after an interstitial, whatever the scale was before.
    world().time.timeScale = 1;
    if (AudioSource* music = musicSaved ? Music() : nullptr) {
        // The position is restored even with music switched off; only playing depends on the
        // setting.
        music->SetTime(t);
        if (MusicOn()) music->Play();
    }
    musicSaved = false;
}

void AdsManager::HandleBannerAdLoad() { bannerIsLoaded = true; }

// ---- helpers

// The routine its feature handed the game model; none when the feature is gone.
void AdsManager::Reward() {
    if (const GameModel* model = world().Find<GameModel>()) model->Reward(int(adType));
}

void AdsManager::SaveMusic() {
    AudioSource* music = Music();
    // Without a player musicSaved is not set, so closing the ad has no position to restore.
    if (!music) return;
    t = music->time();
    music->Stop();
    musicSaved = true;
}

// The music player lives in the game scene; there is none while the loading scene runs.
AudioSource* AdsManager::Music() const {
    const AudioManager* audio = AudioManager::Instance(world());
    return audio ? audio->MusicPlayer.Get() : nullptr;
}

bool AdsManager::MusicOn() const { return world().prefs.GetInt(Keys::Music, Keys::defaultOn) == 1; }
