#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace RectTransformUtility {

Vector2 ScreenCenter(const RectTransform& rt) {
    const Vector2 c = rt.rect().center();
    return WorldToScreenPoint(rt.transform()->TransformPoint({c.x, c.y, 0}));
}

Rect ScreenRect(const RectTransform& rt) {
    const auto corners = rt.GetWorldCorners();
    Vector2 lo(corners[0]), hi(corners[0]);
    for (const Vector3& c : corners) {
        lo = glm::min(lo, Vector2(c));
        hi = glm::max(hi, Vector2(c));
    }
    return Rect::MinMax(lo, hi);
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vector2 screen, Vector2& local) {
    // The screen ray runs along z, so only the x and y of the plane's axes matter:
    // origin + a * xAxis + b * yAxis = screen, solved for (a, b).
    const Matrix4& m = rt.transform()->localToWorldMatrix();
    const Vector2 xAxis(m[0]), yAxis(m[1]), origin(m[3]);
    const float det = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    // Against the axes' own lengths, so that a plane turned edge-on (up to rounding) counts as
    // edge-on whatever its scale.
    const float area = glm::length(Vector3(m[0])) * glm::length(Vector3(m[1]));
    if (!(std::fabs(det) > 1e-5f * area)) return false;
    const Vector2 d = screen - origin;
    local = {(d.x * yAxis.y - d.y * yAxis.x) / det, (xAxis.x * d.y - xAxis.y * d.x) / det};
    return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screen) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rt, screen, local) && rt.rect().Contains(local);
}

}  // namespace RectTransformUtility
