#pragma once
// The mobile ads SDK, simulated: initialisation, banner, interstitial and rewarded ads with
// their notifications, and the screens a player sees (a full-screen overlay with a countdown,
// a banner strip at the bottom). A binding to a real SDK would keep these operations.
//
// - Fetching runs on the SDK's own thread (AdsWorker); the initialisation callback runs there.
// - Every ad notice, and every action given to RunOnMainLoop, reaches the main thread in
//   Phase::Messages of the frame it falls due in, in the order it fell due.
// - Delays count the engine's real-time clock as the frames step it, never the wall clock.
// - A shown ad holds game time still while real time runs on, and swallows all input.
// - A notice made while notices are delivered waits for the next frame.

#include "platform/ads/AdBanner.h"
#include "platform/ads/AdInterstitial.h"
#include "platform/ads/AdRewarded.h"
#include "platform/ads/AdsMode.h"
#include "platform/ads/AdsWorker.h"
#include "platform/scene/World.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class AdOverlay;

struct AdsInitStatus {
    bool ready = true;                 // the simulated network is always set up
};

class AdsSdk final : public WorldSystem {
public:
    explicit AdsSdk(World& world);
    ~AdsSdk() override;
    void Run(Phase phase) override;

    // The run's settings. Offline also makes the device read as having no network.
    void SetMode(AdsMode mode);
    AdsMode mode() const { return adsMode; }
    bool completeByItself = true;      // headless: a shown ad closes itself when its countdown ends

    // The SDK's public test ad units: they always answer as the mode says.
    static constexpr std::string_view testBannerUnit = "test-unit/banner";
    static constexpr std::string_view testInterstitialUnit = "test-unit/interstitial";
    static constexpr std::string_view testRewardedUnit = "test-unit/rewarded";

    static constexpr double initSeconds = 0.25;      // from Initialize to its callback
    static constexpr double responseSeconds = 2;     // from a load to its loaded or failed notice
    static constexpr double countdownSeconds = 5;    // of a shown ad, real time
    static constexpr float bannerHeight = 160;       // canvas units at the 1080 x 1920 reference
    static constexpr int overlayOrder = 30000;       // canvas sorting: above every game canvas

    // onComplete runs once, on the SDK's thread; touch the game only through RunOnMainLoop.
    void Initialize(std::function<void(const AdsInitStatus&)> onComplete);
    // Any thread: the action runs on the main thread at the next Phase::Messages.
    void RunOnMainLoop(std::function<void()> action);

    AdBanner CreateBanner(std::string_view unitId, AdSize size, AdPosition position);
    AdInterstitial CreateInterstitial(std::string_view unitId);
    AdRewarded CreateRewarded(std::string_view unitId);

    // What the player sees, and what was asked, for tests and tools.
    bool IsShowing() const { return bool(showing); }
    AdKind ShowingKind() const;
    bool BannerOnScreen() const;
    int LoadsAsked(AdKind kind) const { return loadsAsked[size_t(kind)]; }
    int Initializations() const { return initializations; }
    int LiveAds() const { return liveAds; }

    void CloseShowing();               // the overlay's close control; nothing when no ad shows

    static AdsSdk* FromId(uint32_t id);
    uint32_t Id() const { return sdkId; }

private:
    friend class AdHandle;
    friend class AdBanner;
    friend class AdInterstitial;
    friend class AdRewarded;

    enum class State : uint8_t { Free, New, Loading, Loaded, Failed, Showing, Used, Destroyed };
    struct Slot {
        uint32_t generation = 1;
        uint32_t shares = 0;           // handles, the SDK's own included
        uint32_t nextFree = 0;
        AdKind kind = AdKind::Banner;
        State state = State::Free;
        bool hidden = false;           // a banner asked to hide
        std::string unitId;            // keeps its capacity across reuse
        AdEvent onLoaded, onFailedToLoad, onOpening, onEarnedReward, onClosed;
    };
    enum class Due : uint8_t { Init, Response, Opening, Closed };
    struct Pending {
        Ticks due = 0;
        uint64_t order = 0;
        Due what = Due::Init;
        AdHandle ad;                   // keeps the ad alive until its notice
        uint64_t job = 0;              // the worker's job, or the init callback's index
    };

    Slot* SlotOf(AdId id);
    const Slot* SlotOf(AdId id) const;
    AdId NewSlot(AdKind kind, std::string_view unitId);
    void Share(AdId id);
    void Unshare(AdId id);
    void Load(const AdHandle& ad);
    void Show(const AdHandle& ad);
    void SetBannerHidden(const AdHandle& ad, bool hidden);
    void DestroyBanner(const AdHandle& ad);

    void Queue(Due what, const AdHandle& ad, Ticks due, uint64_t job = 0);
    void Deliver(Pending& item);
    void Notify(const AdHandle& ad, AdEvent Slot::*event, const AdNotice& notice);
    void TickShowing(Ticks now);
    void RefreshBanner();
    void DrainMainLoop();
    Ticks Now() const { return world.time.RealTicks(); }

    World& world;
    uint32_t sdkId = 0;
    AdsMode adsMode = AdsMode::NoFill;
    std::vector<std::unique_ptr<Slot>> slots;        // [0] unused: id 0 is none; stable addresses
    uint32_t freeSlots = 0;
    int liveAds = 0;
    std::vector<Pending> pending;                    // by due time, then order
    uint64_t nextOrder = 1;
    std::vector<std::function<void(const AdsInitStatus&)>> initCallbacks;
    int initializations = 0;
    int loadsAsked[3] = {};

    AdHandle showing;                                // the full-screen ad now up
    Ticks shownAt = 0;
    int secondsShown = -1;                           // on the countdown now
    bool countdownOver = false;
    Ref<AdOverlay> overlay;
    Ref<GameObject> bannerStrip;
    bool bannerDirty = false;

    std::mutex mainLoopMutex;                        // RunOnMainLoop may be called from any thread
    std::vector<std::function<void()>> mainLoop, mainLoopRunning;

    static inline std::vector<std::pair<uint32_t, AdsSdk*>> registry;  // live SDKs by id
    static inline uint32_t nextSdkId = 1;

    AdsWorker worker;                                // last: joined before the rest goes
};
