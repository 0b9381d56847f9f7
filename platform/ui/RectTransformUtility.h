#pragma once
// Screen geometry of rectangles on screen-space canvases, where world x and y are screen pixels
// (origin bottom-left) and the screen looks straight down -z. Rectangles of world-space canvases
// need a camera's projection and are not handled here.

#include "platform/ui/RectTransform.h"

namespace RectTransformUtility {

// The screen point under a world point of a screen-space canvas.
inline Vector2 WorldToScreenPoint(const Vector3& world) { return {world.x, world.y}; }
inline Vector2 ScreenPoint(const Transform& t) { return WorldToScreenPoint(t.position()); }  // of the pivot
Vector2 ScreenCenter(const RectTransform& rt);
// The smallest screen rectangle around the rectangle's corners (rotation and scale included).
Rect ScreenRect(const RectTransform& rt);
// The point of the rectangle's plane under a screen point, in its local space. False when the
// plane is seen edge-on or the rectangle is scaled to nothing, so no point lies under the pointer.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vector2 screen, Vector2& local);
// The same solve in two halves, for testing many points against one placement: the plane of a
// transform as the screen sees it, then a screen point on it.
struct ScreenPlane {
    Vector2 xAxis{1, 0}, yAxis{0, 1}, origin{0};
    float det = 1;
    bool edgeOn = false;                       // no point lies under the pointer
};
ScreenPlane PlaneOf(const Transform& t);
bool LocalPoint(const ScreenPlane& plane, Vector2 screen, Vector2& local);
bool RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screen);

}  // namespace RectTransformUtility
