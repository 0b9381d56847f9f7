#pragma once
// The five resources. A value's name is at once its save key, the pool key of its pieces and
// fly icons, and the name handed to the gain and spend path.

#include "game/core/Keys.h"

#include <string>
#include <string_view>

enum class ResourceType : int { Money = 0, Energy = 1, YellowOre = 2, RedOre = 3, Gear = 4 };
constexpr ResourceType FieldEnumLast(ResourceType) { return ResourceType::Gear; }

inline constexpr int resourceTypeCount = 5;

// Empty for a value outside the five.
inline std::string_view ResourceName(ResourceType type) {
    switch (type) {
    case ResourceType::Money: return Keys::Money;
    case ResourceType::Energy: return Keys::Energy;
    case ResourceType::YellowOre: return Keys::YellowOre;
    case ResourceType::RedOre: return Keys::RedOre;
    case ResourceType::Gear: return Keys::Gear;
    }
    return {};
}
