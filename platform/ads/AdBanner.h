#pragma once
// A banner: a strip across the bottom of the screen. Once loaded it shows itself until hidden
// or destroyed. It sends OnLoaded only.

#include "platform/ads/AdHandle.h"

enum class AdSize { Smart };           // the full width of the screen, at the SDK's own height
enum class AdPosition { Bottom };

class AdBanner : public AdHandle {
public:
    AdBanner() = default;
    void Show();
    void Hide();
    void Destroy();                    // off the screen for good; later loads do nothing
    bool IsVisible() const;            // loaded, not hidden, not destroyed

private:
    friend class AdsSdk;
    using AdHandle::AdHandle;
};
