#pragma once
// Easing curves: each maps the share of a tween's duration that has passed (0..1) to the share of
// the change it has made. Back eases overshoot by the usual 1.70158 (about 10 %).

#include <cstdint>

enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,      // the default
    InOutQuad,
    InBack,
    OutBack,
    InOutBack,
    Count
};

enum class LoopType : uint8_t {
    Restart,      // each loop starts again from the start value
    Yoyo,         // forward, then back to the start value, and so on
    Incremental,  // each loop goes on from where the last one ended, by the same change
};

namespace Eases {

inline constexpr float BackOvershoot = 1.70158f;

constexpr float Evaluate(Ease ease, float t) {
    constexpr float s = BackOvershoot;
    constexpr float s2 = BackOvershoot * 1.525f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
        const float u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
        const float u = 2 * t;
        if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
        const float v = u - 2;
        return 0.5f * (v * v * ((s2 + 1) * v + s2) + 2);
    }
    case Ease::Count: break;
    }
    return t;
}

// The ease that runs the same curve backwards in time: a yoyo's way back.
constexpr Ease Mirror(Ease e) {
    switch (e) {
    case Ease::InQuad: return Ease::OutQuad;
    case Ease::OutQuad: return Ease::InQuad;
    case Ease::InBack: return Ease::OutBack;
    case Ease::OutBack: return Ease::InBack;
    default: return e;
    }
}

}  // namespace Eases
