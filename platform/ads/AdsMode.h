#pragma once
// How the simulated ads network answers, a setting of the run:
//   Fill     every load succeeds, a little while after it is asked for
//   NoFill   every load fails ("no fill"); the device stays online
//   Offline  every load fails and the device reads as having no network

#include <optional>
#include <string_view>

enum class AdsMode { Fill, NoFill, Offline };

inline std::optional<AdsMode> ParseAdsMode(std::string_view name) {
    if (name == "fill") return AdsMode::Fill;
    if (name == "nofill") return AdsMode::NoFill;
    if (name == "offline") return AdsMode::Offline;
    return std::nullopt;
}

inline std::string_view AdsModeName(AdsMode mode) {
    switch (mode) {
    case AdsMode::Fill: return "fill";
    case AdsMode::NoFill: return "nofill";
    case AdsMode::Offline: return "offline";
    }
    return "?";
}
