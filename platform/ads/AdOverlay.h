#pragma once
// The full-screen ad a player sees: a shade over the whole screen that takes every press, the
// sample ad, its countdown, and a close control. The SDK steps the countdown; the close control
// ends the ad (early, a rewarded ad earns nothing). It is a focus group of its own, so while it
// is up the keyboard focus and the back key are on its close control.

#include "platform/ads/AdNotice.h"
#include "platform/scene/All.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class AdOverlay final : public ComponentOf<AdOverlay> {
public:
    // Built under the SDK's own root that survives scene loads; the texts follow the language.
    static AdOverlay* Build(World& world, AdKind kind);

    void ShowSecondsLeft(int seconds);
    void CountdownOver();
    void Close();                      // the close control's action

    Ref<Text> countdown;               // "Reward in 5 s" down to 1, then what was earned
    Ref<Button> close;
    AdKind kind = AdKind::Interstitial;

    FIELDS(AdOverlay, countdown, close)
};

// The banner's strip across the bottom of the screen, bannerHeight tall, hidden.
GameObject* BuildBannerStrip(World& world);
