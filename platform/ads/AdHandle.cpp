/*
 * Implements a counted reference to an ad slot that lives in the SDK. The handle holds only two
 * ids and looks the SDK and slot up on each use, so it keeps no pointer that could go stale.
 * Constructing from ids or copying takes a share, destroying gives one back, and moving passes it
 * on. When the lookup fails, queries return defaults and LoadAd does nothing.
 */
#include "platform/ads/AdHandle.h"

#include "platform/ads/AdsSdk.h"

#include <cassert>

AdHandle::AdHandle(uint32_t sdk, AdId ad) : sdkId(sdk), adId(ad) {
    if (AdsSdk* s = Sdk()) s->Share(adId);
}

AdHandle::AdHandle(const AdHandle& other) : sdkId(other.sdkId), adId(other.adId) {
    if (AdsSdk* s = Sdk()) s->Share(adId);
}

// Clearing the source's ids hands its share over: its destructor then finds no SDK and gives
// nothing back.
AdHandle::AdHandle(AdHandle&& other) noexcept
    : sdkId(std::exchange(other.sdkId, 0)), adId(std::exchange(other.adId, AdId{})) {}

AdHandle& AdHandle::operator=(const AdHandle& other) {
    if (this == &other) return *this;
    // The copy takes its share before the move drops the old one, so when both handles name the
    // same ad its shares never run out in between.
    AdHandle copy(other);
    return *this = std::move(copy);
}

AdHandle& AdHandle::operator=(AdHandle&& other) noexcept {
    if (this == &other) return *this;
    Drop();
    sdkId = std::exchange(other.sdkId, 0);
    adId = std::exchange(other.adId, AdId{});
    return *this;
}

AdHandle::~AdHandle() { Drop(); }

void AdHandle::Drop() {
    // Must come before the ids are cleared, since Sdk() finds the SDK through them.
    if (AdsSdk* s = Sdk()) s->Unshare(adId);
    sdkId = 0;
    adId = {};
}

AdsSdk* AdHandle::Sdk() const { return adId ? AdsSdk::FromId(sdkId) : nullptr; }

AdHandle::operator bool() const {
    const AdsSdk* s = Sdk();
    return s && s->SlotOf(adId);
}

AdKind AdHandle::kind() const {
    const AdsSdk* s = Sdk();
    const AdsSdk::Slot* slot = s ? s->SlotOf(adId) : nullptr;
    return slot ? slot->kind : AdKind::Banner;
}

std::string_view AdHandle::unitId() const {
    const AdsSdk* s = Sdk();
    const AdsSdk::Slot* slot = s ? s->SlotOf(adId) : nullptr;
    return slot ? std::string_view(slot->unitId) : std::string_view();
}

bool AdHandle::IsLoaded() const {
    const AdsSdk* s = Sdk();
    const AdsSdk::Slot* slot = s ? s->SlotOf(adId) : nullptr;
    return slot && slot->state == AdsSdk::State::Loaded;
}

void AdHandle::LoadAd(const AdRequest&) {
    if (AdsSdk* s = Sdk()) s->Load(*this);
}

namespace {

// Listeners added to an empty handle go nowhere.
AdEvent& Nowhere() {
    // Shared by all failed lookups, and emptied on each call so that listeners never pile up to
    // the event's capacity of 4.
    static AdEvent nowhere;
    nowhere.RemoveAllListeners();
    return nowhere;
}

}  // namespace

#define SMASH_AD_EVENT(Name, member)                                       \
    AdEvent& AdHandle::Name() {                                            \
        AdsSdk* s = Sdk();                                                 \
        AdsSdk::Slot* slot = s ? s->SlotOf(adId) : nullptr;                \
        assert(slot && "an ad's notifications need the ad");               \
        return slot ? slot->member : Nowhere();                            \
    }
SMASH_AD_EVENT(OnLoaded, onLoaded)
SMASH_AD_EVENT(OnFailedToLoad, onFailedToLoad)
SMASH_AD_EVENT(OnOpening, onOpening)
SMASH_AD_EVENT(OnEarnedReward, onEarnedReward)
SMASH_AD_EVENT(OnClosed, onClosed)
#undef SMASH_AD_EVENT
