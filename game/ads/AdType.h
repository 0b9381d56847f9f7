#pragma once
// The purpose of a rewarded ad: which reward runs once it has been watched.

#include <cstdint>

enum class AdType : int32_t { Sign = 0, Skip = 1, RandomEvent = 2, BlindBox = 3 };
