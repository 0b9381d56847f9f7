/*
 * Turns pointer drags and normalised positions into moves of the content. Bounds and offsets are
 * worked out in the viewport's space, and MoveContent converts each offset for the content's
 * parent. OnBeginDrag records where pointer and content started, each OnDrag measures from that
 * start and then clamps, and OnEndDrag stops it. Setting a normalised position moves one axis at a
 * time.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject()->GetComponent<RectTransform>();
}

bool ScrollRect::ViewLocal(Vector2 screen, Vector2& local) const {
    const RectTransform* view = View();
    return view && RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, screen, local);
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* view = View();
    // Starts inside out, so the first corner sets both ends. Turned content gives the box around
    // it along the view's axes.
    Bounds b{Vector2(INFINITY), Vector2(-INFINITY)};
    for (const Vector3& corner : content->GetWorldCorners()) {
        const Vector2 p(view->transform()->InverseTransformPoint(corner));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

void ScrollRect::MoveContent(Vector2 offsetInView) {
    // The offset is in the viewport's space; the content moves in its parent's.
    const Transform* view = View()->transform();
    const Transform* parent = content->transform()->parent();
    // Subtracting two transformed points cancels the translation and leaves rotation and scale.
    // With an unscaled view and a parent of world scale 2, an offset of 10 becomes a step of 5.
    const Vector3 from = view->TransformPoint(Vector3(0)), to = view->TransformPoint(Vector3(offsetInView, 0));
    Vector3 step = to - from;
    if (parent) step = parent->InverseTransformPoint(to) - parent->InverseTransformPoint(from);
    Transform* t = content->transform();
    t->SetLocalPosition(t->localPosition() + Vector3(step.x, step.y, 0));
}

void ScrollRect::Clamp() {
    if (!content || !View()) return;
    const Rect view = View()->rect();
    const Bounds c = ContentBounds();
    const Vector2 pivot = content->pivot();
    Vector2 offset(0);
    for (int i = 0; i < 2; ++i) {
        float lo = c.min[i], hi = c.max[i];
        const float excess = (view.max()[i] - view.min()[i]) - (hi - lo);
        // Widening the bounds to the view's size leaves one resting place. View 0 to 100, content
        // 20 to 60, pivot 1: the excess of 60 makes it -40 to 60, so the move is +40 and the
        // content rests at 60 to 100.
        if (excess > 0) {                        // smaller than the view: rests by its pivot
            lo -= excess * pivot[i];
            hi += excess * (1 - pivot[i]);
        }
        // Larger content moves only when a gap shows: in a view of 0 to 100, content at 10 to 210
        // moves by -10, at -150 to 50 by +50, and at -50 to 150 not at all. The tolerance ignores
        // rounding noise.
        const float toMin = view.min()[i] - lo, toMax = view.max()[i] - hi;
        if (toMin < -0.001f) offset[i] = toMin;
        else if (toMax > 0.001f) offset[i] = toMax;
    }
    if (offset != Vector2(0)) MoveContent(offset);
}

Vector2 ScrollRect::normalizedPosition() const {
    if (!content || !View()) return Vector2(0);
    const Rect view = View()->rect();
    const Bounds c = ContentBounds();
    Vector2 result(0);
    for (int i = 0; i < 2; ++i) {
        const float hidden = (c.max[i] - c.min[i]) - view.size()[i];
        // With nothing hidden there is no range to divide by, so the answer is one of the two
        // ends.
        if (hidden <= 0.001f) result[i] = view.min()[i] > c.min[i] + 0.001f ? 1.0f : 0.0f;
        else result[i] = (view.min()[i] - c.min[i]) / hidden;
    }
    return result;
}

void ScrollRect::SetAxis(int axis, float value) {
    if (!content || !View() || std::isnan(value)) return;
    const Rect view = View()->rect();
    const Bounds c = ContentBounds();
    const float hidden = (c.max[axis] - c.min[axis]) - view.size()[axis];
    if (hidden <= 0) return;
    // View 0 to 100 and content 300 long hide 200, so a value of 0.25 puts the content's lower
    // edge at -50.
    const float wantedMin = view.min()[axis] - Math::Clamp01(value) * hidden;
    Vector2 offset(0);
    offset[axis] = wantedMin - c.min[axis];
    MoveContent(offset);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetAxis(0, value.x);
    SetAxis(1, value.y);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    // Without content, or a point under the pointer, no drag begins and later OnDrag calls do
    // nothing.
    dragging = content && ViewLocal(eventData.position, pointerStart);
    if (dragging) contentStart = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    Vector2 local;
    if (!dragging || !content || !ViewLocal(eventData.position, local)) return;
    Vector2 offset = local - pointerStart;
    if (!horizontal) offset.x = 0;
    if (!vertical) offset.y = 0;
    // Back to the start first, so that the whole drag is one move and clamping never drifts.
    content->SetAnchoredPosition(contentStart);
    MoveContent(offset);
    Clamp();
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging = false; }
