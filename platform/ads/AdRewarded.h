#pragma once
// A full-screen ad that earns the player a reward when watched to the end of its countdown.
// It sends OnLoaded, OnFailedToLoad, OnOpening, OnEarnedReward (before OnClosed, and only when
// earned) and OnClosed; it can be shown once.

#include "platform/ads/AdHandle.h"

class AdRewarded : public AdHandle {
public:
    AdRewarded() = default;
    void Show();                       // opens full screen when loaded; otherwise nothing

private:
    friend class AdsSdk;
    using AdHandle::AdHandle;
};
