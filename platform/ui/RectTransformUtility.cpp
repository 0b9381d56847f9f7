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

ScreenPlane PlaneOf(const Transform& t) {
    // The screen ray runs along z, so only the x and y of the plane's axes matter:
    // origin + a * xAxis + b * yAxis = screen, solved for (a, b).
    const Matrix4& m = t.localToWorldMatrix();
    ScreenPlane plane;
    plane.xAxis = Vector2(m[0]);
    plane.yAxis = Vector2(m[1]);
    plane.origin = Vector2(m[3]);
    plane.det = plane.xAxis.x * plane.yAxis.y - plane.xAxis.y * plane.yAxis.x;
    // Against the axes' own lengths, so that a plane turned edge-on (up to rounding) counts as
    // edge-on whatever its scale.
    const float area = glm::length(Vector3(m[0])) * glm::length(Vector3(m[1]));
    plane.edgeOn = !(std::fabs(plane.det) > 1e-5f * area);
    return plane;
}

bool LocalPoint(const ScreenPlane& plane, Vector2 screen, Vector2& local) {
    if (plane.edgeOn) return false;
    const Vector2 d = screen - plane.origin;
    local = {(d.x * plane.yAxis.y - d.y * plane.yAxis.x) / plane.det, (plane.xAxis.x * d.y - plane.xAxis.y * d.x) / plane.det};
    return std::isfinite(local.x) && std::isfinite(local.y);
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vector2 screen, Vector2& local) {
    return LocalPoint(PlaneOf(*rt.transform()), screen, local);
}

bool RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screen) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rt, screen, local) && rt.rect().Contains(local);
}

}  // namespace RectTransformUtility
