#include "game/util/BaseUtils.h"

namespace Main::Scripts::Utils {

BaseUtils::BallPath BaseUtils::CreateBallPath(const Vector3& startTrans, const Vector3& endTrans, float height) {
    const Vector3 center = (startTrans + endTrans) * 0.5f + Math::Up * height;
    BallPath points;
    for (int i = 0; i < ballPathPoints; ++i)
        points[size_t(i)] = GetBezierPoint(float(i + 1) / float(ballPathPoints), startTrans, center, endTrans);
    return points;
}

Vector3 BaseUtils::GetBezierPoint(float t, const Vector3& start, const Vector3& center, const Vector3& end) {
    const float u = 1 - t;
    return u * u * start + 2 * t * u * center + t * t * end;
}

}  // namespace Main::Scripts::Utils
