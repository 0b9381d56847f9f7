#pragma once
// The keys of the texts the ads SDK shows on its overlay and banner, looked up in the scene
// texts (content/i18n/terms.json) in the language of the run.

namespace AdTerms {

inline constexpr const char* title = "Ads/Title";          // the overlay's heading, the banner's text
inline constexpr const char* body = "Ads/Body";            // the sample ad itself
inline constexpr const char* rewardIn = "Ads/RewardIn";    // {0}: whole seconds left before the reward
inline constexpr const char* endsIn = "Ads/EndsIn";        // {0}: whole seconds left of an interstitial
inline constexpr const char* rewarded = "Ads/Rewarded";    // the reward is earned
inline constexpr const char* close = "Ads/Close";          // the close control

}  // namespace AdTerms
