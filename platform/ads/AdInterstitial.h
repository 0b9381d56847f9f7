#pragma once
// A full-screen ad shown between moments of play. It sends OnLoaded, OnFailedToLoad,
// OnOpening and OnClosed; it can be shown once.

#include "platform/ads/AdHandle.h"

class AdInterstitial : public AdHandle {
public:
    AdInterstitial() = default;
    void Show();                       // opens full screen when loaded; otherwise nothing

private:
    friend class AdsSdk;
    using AdHandle::AdHandle;
};
