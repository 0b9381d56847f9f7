#pragma once
// What an ad object tells its listeners. Every notice names the object that sent it, so a
// listener can tell the ad it holds now from one it has let go of.

#include <cstdint>

enum class AdKind : uint8_t { Banner, Interstitial, Rewarded };

// An ad object of the SDK: a slot index and a generation, like engine objects; 0 is none.
struct AdId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const AdId&) const = default;
    explicit operator bool() const { return index != 0; }
};

struct AdNotice {
    AdId ad;                          // the object that sent it
    const char* error = "";           // failed to load: why
    const char* rewardType = "";      // user earned reward: the SDK's own reward, by kind and amount
    int rewardAmount = 0;
};
