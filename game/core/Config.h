#pragma once

class Config {
public:
    // While true, a rewarded ad that is not ready grants its reward at once, and the ad buttons
    // stay usable without a loaded ad.
    static inline bool isNotAd = true;
};
