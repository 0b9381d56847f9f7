#pragma once
// The ad network the router uses.

#include <cstdint>

enum class AdsType : int32_t {
    Admob = 0,     // through AdMobManager
    Pangolin = 1,  // no adapter: nothing is loaded or shown
};
constexpr AdsType FieldEnumLast(AdsType) { return AdsType::Pangolin; }
