#pragma once
// What features call to ask for a rewarded ad. The router behind it comes with the ads subsystem;
// until then a request grants nothing.

#include "game/ads/AdType.h"

class AdMiddleware {
public:
    static void ShowRewardAd(AdType adType) { (void)adType; }
};
