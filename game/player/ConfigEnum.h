#pragma once
// The joystick state. The hero reads it in every physics step and is the only one that turns
// Up back into Default.

#include <cstdint>

enum class ConfigEnum : int32_t {
    Default = 0,   // idle; no press since the hero last stopped
    Down = 1,      // pressed, not yet dragged
    Up = 2,        // released; waiting for the hero to stop
    Move = 3,      // being dragged
};
constexpr ConfigEnum FieldEnumLast(ConfigEnum) { return ConfigEnum::Move; }
