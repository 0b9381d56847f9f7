#pragma once
// A toolbox of stateless helpers shared by the game's screens and effects.

#include "platform/base/Math.h"

#include <array>
#include <vector>

namespace Main::Scripts::Utils {

class BaseUtils {
public:
    BaseUtils() = delete;

    // The arc thrown pieces follow: 20 points of a quadratic curve bowed `height` upwards at
    // its middle, at t = 0.05, 0.10, ..., 1.00 (the start itself is left out, the end is last).
    // Returned by value in a fixed array: a piece's flight allocates nothing.
    static constexpr int ballPathPoints = 20;
    using BallPath = std::array<Vector3, ballPathPoints>;
    static BallPath CreateBallPath(const Vector3& startTrans, const Vector3& endTrans, float height);
    static Vector3 GetBezierPoint(float t, const Vector3& start, const Vector3& center, const Vector3& end);
};

}  // namespace Main::Scripts::Utils
