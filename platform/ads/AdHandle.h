#pragma once
// A reference to an ad object of the SDK. Copies share the object; the object lives while a
// handle or the SDK's own work in hand (a load, a show) holds it, so an ad that was let go of may
// still send the notices of work already under way. An empty handle, or one whose SDK is gone,
// reads as none and does nothing.

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdNotice.h"

#include <cstdint>
#include <string_view>

class AdsSdk;

// The SDK's default request: no targeting, keywords or extras.
struct AdRequest {};

class AdHandle {
public:
    AdHandle() = default;
    AdHandle(const AdHandle& other);
    AdHandle(AdHandle&& other) noexcept;
    AdHandle& operator=(const AdHandle& other);
    AdHandle& operator=(AdHandle&& other) noexcept;
    ~AdHandle();

    explicit operator bool() const;
    AdId id() const { return adId; }
    bool Sent(const AdNotice& notice) const { return adId && notice.ad == adId; }  // this ad's notice
    AdKind kind() const;
    std::string_view unitId() const;
    bool IsLoaded() const;
    void LoadAd(const AdRequest& request);

    // The notifications; which of them a kind of ad sends is told with its class.
    AdEvent& OnLoaded();
    AdEvent& OnFailedToLoad();
    AdEvent& OnOpening();
    AdEvent& OnEarnedReward();
    AdEvent& OnClosed();

protected:
    friend class AdsSdk;
    AdHandle(uint32_t sdk, AdId ad);   // takes a share
    AdsSdk* Sdk() const;

    uint32_t sdkId = 0;
    AdId adId;

private:
    void Drop();
};
