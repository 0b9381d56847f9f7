/*
 * Passes each call on to the SDK that the handle names. If the handle is empty or the SDK is not
 * found, the calls do nothing and the banner counts as not visible.
 */
#include "platform/ads/AdBanner.h"

#include "platform/ads/AdsSdk.h"

void AdBanner::Show() {
    if (AdsSdk* s = Sdk()) s->SetBannerHidden(*this, false);
}

void AdBanner::Hide() {
    if (AdsSdk* s = Sdk()) s->SetBannerHidden(*this, true);
}

void AdBanner::Destroy() {
    if (AdsSdk* s = Sdk()) s->DestroyBanner(*this);
}

bool AdBanner::IsVisible() const {
    const AdsSdk* s = Sdk();
    const AdsSdk::Slot* slot = s ? s->SlotOf(adId) : nullptr;
    return slot && slot->state == AdsSdk::State::Loaded && !slot->hidden;
}
