/*
 * Keeps each ad in a numbered slot and turns what is asked of it into notices at set times. Load,
 * Show and CloseShowing change the slot's state at once and queue a notice. Run then steps the
 * countdown, delivers what is due, refreshes the banner and runs the actions left by other
 * threads, in that order. A slot lives as long as handles share it, and queued notices hold a
 * handle too. Only the list behind RunOnMainLoop is locked; the rest belongs to the main thread.
 */
#include "platform/ads/AdsSdk.h"

#include "platform/ads/AdOverlay.h"
#include "platform/device/Application.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

AdsSdk::AdsSdk(World& w) : world(w), sdkId(nextSdkId++) {
    registry.emplace_back(sdkId, this);
    slots.push_back(nullptr);
    world.RunIn(Phase::Messages, this, SystemOrder::ads);
}

AdsSdk::~AdsSdk() {
    // The handles still held (in hand, showing) find no SDK from here on and let go quietly.
    std::erase_if(registry, [this](const auto& entry) { return entry.second == this; });
}

// Ids count up from one SDK to the next, so the id of a destroyed SDK gives null rather than a
// newer SDK.
AdsSdk* AdsSdk::FromId(uint32_t id) {
    for (const auto& [key, sdk] : registry)
        if (key == id) return sdk;
    return nullptr;
}

void AdsSdk::SetMode(AdsMode mode) {
    adsMode = mode;
    if (mode != AdsMode::Offline) return;
    Application& application = world.Get<Application>();
    application.followSystemNetwork = false;
    application.internetReachability = NetworkReachability::NotReachable;
}

AdKind AdsSdk::ShowingKind() const { return showing.kind(); }

bool AdsSdk::BannerOnScreen() const {
    const GameObject* strip = bannerStrip.Get();
    return strip && strip->activeSelf();
}

// ---- objects

AdsSdk::Slot* AdsSdk::SlotOf(AdId id) {
    // An id goes stale when its slot is freed: once slot 3 at generation 1 is released the slot is
    // at 2, and {3, 1} gives null even after another ad moves in.
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    Slot* slot = slots[id.index].get();
    return slot->generation == id.generation && slot->state != State::Free ? slot : nullptr;
}

const AdsSdk::Slot* AdsSdk::SlotOf(AdId id) const { return const_cast<AdsSdk*>(this)->SlotOf(id); }

AdId AdsSdk::NewSlot(AdKind kind, std::string_view unitId) {
    uint32_t index = freeSlots;
    if (index != 0) {
        freeSlots = slots[index]->nextFree;
    } else {
        index = uint32_t(slots.size());
        slots.push_back(std::make_unique<Slot>());
    }
    Slot& slot = *slots[index];
    slot.kind = kind;
    slot.state = State::New;
    slot.hidden = false;
    slot.shares = 0;
    slot.unitId.assign(unitId);
    ++liveAds;
    return {index, slot.generation};
}

void AdsSdk::Share(AdId id) {
    if (Slot* slot = SlotOf(id)) ++slot->shares;
}

void AdsSdk::Unshare(AdId id) {
    Slot* slot = SlotOf(id);
    if (!slot || --slot->shares > 0) return;
    if (slot->kind == AdKind::Banner) bannerDirty = true;  // the strip goes at the next delivery
    // Freed and given a new generation before the listeners go, so a lookup of this ad during
    // their removal finds nothing. The index joins the free list last, so it cannot be reused
    // midway.
    slot->state = State::Free;
    ++slot->generation;
    for (AdEvent* event : {&slot->onLoaded, &slot->onFailedToLoad, &slot->onOpening, &slot->onEarnedReward,
                           &slot->onClosed})
        event->RemoveAllListeners();
    slot->nextFree = freeSlots;
    freeSlots = id.index;
    --liveAds;
}

AdBanner AdsSdk::CreateBanner(std::string_view unitId, AdSize, AdPosition) {
    return AdBanner(sdkId, NewSlot(AdKind::Banner, unitId));
}

AdInterstitial AdsSdk::CreateInterstitial(std::string_view unitId) {
    return AdInterstitial(sdkId, NewSlot(AdKind::Interstitial, unitId));
}

AdRewarded AdsSdk::CreateRewarded(std::string_view unitId) {
    return AdRewarded(sdkId, NewSlot(AdKind::Rewarded, unitId));
}

// ---- asking

void AdsSdk::Initialize(std::function<void(const AdsInitStatus&)> onComplete) {
    ++initializations;
    initCallbacks.push_back(std::move(onComplete));
    // Delivery finds the callback by this index, so initCallbacks must not shrink or be reordered.
    Queue(Due::Init, AdHandle(), Now() + SecondsToTicks(initSeconds), initCallbacks.size() - 1);
}

void AdsSdk::RunOnMainLoop(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(mainLoopMutex);
    mainLoop.push_back(std::move(action));
}

// Takes an ad that is new, failed or already loaded. Mode and network state are read now, so a
// change during the two seconds of waiting does not alter the answer.
void AdsSdk::Load(const AdHandle& ad) {
    Slot* slot = SlotOf(ad.id());
    if (!slot || slot->state == State::Destroyed) return;
    if (slot->state == State::Loading || slot->state == State::Showing || slot->state == State::Used) {
        world.log.Warning("ads: a load was asked of an ad that is loading, showing or already shown; ignored");
        return;
    }
    slot->state = State::Loading;
    ++loadsAsked[size_t(slot->kind)];
    AdFetch fetch;
    fetch.mode = adsMode;
    fetch.online = world.Get<Application>().internetReachability != NetworkReachability::NotReachable;
    fetch.SetUnit(slot->unitId);
    Queue(Due::Response, ad, Now() + SecondsToTicks(responseSeconds), worker.Fetch(fetch));
}

void AdsSdk::Show(const AdHandle& ad) {
    Slot* slot = SlotOf(ad.id());
    if (!slot || slot->kind == AdKind::Banner) return;
    if (slot->state != State::Loaded) {
        world.log.Warning("ads: show was asked of an ad that is not loaded; nothing shown");
        return;
    }
    if (showing) {
        world.log.Warning("ads: show was asked while another ad is showing; nothing shown");
        return;
    }
    slot->state = State::Showing;
    showing = ad;
    shownAt = Now();
    secondsShown = int(countdownSeconds);
    countdownOver = false;
    overlay = AdOverlay::Build(world, slot->kind);
    // Paired with the release in CloseShowing; the check of showing above keeps it to one hold at
    // a time.
    world.time.HoldGameTime();
    Queue(Due::Opening, ad, Now());
}

void AdsSdk::CloseShowing() {
    if (!showing) return;
    if (Slot* slot = SlotOf(showing.id())) slot->state = State::Used;
    if (AdOverlay* shown = overlay.Get()) world.Destroy(shown->gameObject());
    overlay = nullptr;
    world.time.ReleaseGameTime();
    // Keeps a share while showing is cleared, so the slot and its listeners last until the queued
    // notice holds its own.
    const AdHandle ad = std::move(showing);
    showing = AdHandle();
    Queue(Due::Closed, ad, Now());
}

void AdsSdk::SetBannerHidden(const AdHandle& ad, bool hidden) {
    if (Slot* slot = SlotOf(ad.id())) slot->hidden = hidden;
    RefreshBanner();
}

void AdsSdk::DestroyBanner(const AdHandle& ad) {
    if (Slot* slot = SlotOf(ad.id())) slot->state = State::Destroyed;
    RefreshBanner();
}

// ---- delivery

void AdsSdk::Queue(Due what, const AdHandle& ad, Ticks due, uint64_t job) {
    // Goes in before the first later due time, so equal times keep their order: into 5, 7, 7 a new
    // 7 goes last and a 6 goes second.
    const auto at = std::find_if(pending.begin(), pending.end(), [due](const Pending& p) { return p.due > due; });
    pending.insert(at, Pending{due, nextOrder++, what, ad, job});
}

void AdsSdk::Run(Phase) {
    const Ticks now = Now();
    // Notices queued from here on wait for the next frame, the Closed of a countdown ending below
    // included. They are due now or later and sort behind older items that are due, so stopping at
    // the first one skips nothing.
    const uint64_t limit = nextOrder;
    TickShowing(now);
    while (!pending.empty() && pending.front().due <= now && pending.front().order < limit) {
        // Taken out first, since a listener may queue more and shift the vector.
        Pending item = std::move(pending.front());
        pending.erase(pending.begin());
        Deliver(item);
    }
    if (bannerDirty) RefreshBanner();
    DrainMainLoop();
}

void AdsSdk::Deliver(Pending& item) {
    const AdId id = item.ad.id();
    switch (item.what) {
    case Due::Init: {
        std::function<void(const AdsInitStatus&)> callback = std::move(initCallbacks[item.job]);
        // The main thread stands still until the callback returns, so the callback must not wait
        // for it. Actions it gives to RunOnMainLoop run at the end of this same Run.
        if (callback) worker.Wait(worker.Call([done = std::move(callback)] { done(AdsInitStatus{}); }));
        break;
    }
    case Due::Response: {
        // Read even if the ad is gone, or the worker would keep the result.
        const AdFetchResult result = worker.Wait(item.job);
        Slot* slot = SlotOf(id);
        if (!slot || slot->state != State::Loading) break;  // destroyed meanwhile
        // Set before the notice, so a listener of onLoaded can show the ad at once.
        slot->state = result.filled ? State::Loaded : State::Failed;
        if (slot->kind == AdKind::Banner) RefreshBanner();
        AdNotice notice{id};
        notice.error = result.error;
        Notify(item.ad, result.filled ? &Slot::onLoaded : &Slot::onFailedToLoad, notice);
        break;
    }
    case Due::Opening:
        // A finger held when the ad covers the screen lets go where it is.
        if (EventSystem* events = world.Find<EventSystem>(); events && events->isPointerDown()) events->CancelAll();
        Notify(item.ad, &Slot::onOpening, AdNotice{id});
        break;
    case Due::Closed: Notify(item.ad, &Slot::onClosed, AdNotice{id}); break;
    }
}

void AdsSdk::Notify(const AdHandle& ad, AdEvent Slot::*event, const AdNotice& notice) {
    const Slot* slot = SlotOf(ad.id());
    if (!slot) return;
    // A copy, so that listeners can be added or removed during the call.
    const AdEvent listeners = slot->*event;
    listeners.Invoke(notice);
}

// Seconds are rounded up: 4.6 s left still reads 5, and 3.8 s reads 4. At 0 the countdown is over,
// and countdownOver is set before the reward goes out so that it is sent once.
void AdsSdk::TickShowing(Ticks now) {
    if (!showing || countdownOver) return;
    const double left = countdownSeconds - TicksToSeconds(now - shownAt);
    if (left > 0) {
        const int seconds = int(std::ceil(left));
        if (seconds == secondsShown) return;
        secondsShown = seconds;
        if (AdOverlay* shown = overlay.Get()) shown->ShowSecondsLeft(seconds);
        return;
    }
    countdownOver = true;
    if (AdOverlay* shown = overlay.Get()) shown->CountdownOver();
    // A copy, since a listener may close the ad and so clear showing.
    const AdHandle ad = showing;
    if (ad.kind() == AdKind::Rewarded) {
        AdNotice notice{ad.id()};
        notice.rewardType = "reward";
        notice.rewardAmount = 1;
        Notify(ad, &Slot::onEarnedReward, notice);
    }
    if (completeByItself) CloseShowing();
}

// One strip serves all banners: it is up while at least one is loaded and not hidden. It is built
// on first need, then only switched.
void AdsSdk::RefreshBanner() {
    bannerDirty = false;
    bool shown = false;
    for (size_t i = 1; i < slots.size() && !shown; ++i) {
        const Slot& slot = *slots[i];
        shown = slot.kind == AdKind::Banner && slot.state == State::Loaded && !slot.hidden;
    }
    if (shown && !bannerStrip) bannerStrip = BuildBannerStrip(world);
    if (GameObject* strip = bannerStrip.Get()) strip->SetActive(shown);
}

void AdsSdk::DrainMainLoop() {
    {
        std::lock_guard lock(mainLoopMutex);
        if (mainLoop.empty()) return;
        // Swapped out so the actions run without the lock: one that calls RunOnMainLoop does not
        // deadlock, and its new action waits for the next drain.
        std::swap(mainLoop, mainLoopRunning);
    }
    for (std::function<void()>& action : mainLoopRunning) action();
    mainLoopRunning.clear();
}
