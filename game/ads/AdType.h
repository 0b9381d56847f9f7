#pragma once
// What a rewarded ad is watched for; each purpose has its reward routine (AdsManager).

#include <cstdint>

enum class AdType : int32_t {
    Sign = 0,         // the sign-in's doubled claim
    Skip = 1,         // skipping a daily mission
    RandomEvent = 2,  // the event shown in the event window
    BlindBox = 3,     // a fresh draw of a blind box
};
