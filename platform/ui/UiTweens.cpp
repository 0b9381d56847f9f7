/*
 * Each function builds a property tween from an object, a getter, a setter, a target value and a
 * duration. The lambdas capture nothing: the object comes back to them as a plain Object pointer,
 * which As casts to its real type. Two-part values travel as Vector3 with z at 0.
 */
#include "platform/ui/UiTweens.h"

namespace UiTweens {

namespace {

// The cast is unchecked, so T must match the type of the object given to Property in the same
// call.
template <class T>
T* As(Object* o) {
    return static_cast<T*>(static_cast<Component*>(o));
}

Vector3 Lift(Vector2 v) { return {v.x, v.y, 0}; }

}  // namespace

Tween Fade(Graphic* graphic, float to, float duration) {
    // Checked first because the call below reads the world through the pointer.
    if (!graphic) return {};
    return Tweens::Property(
        graphic->world(), graphic, [](Object* o) { return As<Graphic>(o)->color.a; },
        [](Object* o, float a) { As<Graphic>(o)->color.a = a; }, to, duration);
}

// Inside this namespace Color is the function, so the type needs its leading colons.
Tween Color(Graphic* graphic, const ::Color& to, float duration) {
    if (!graphic) return {};
    // The explicit return type makes the getter yield the Vector4 that the setter takes.
    return Tweens::Property(
        graphic->world(), graphic, [](Object* o) -> Vector4 { return As<Graphic>(o)->color; },
        [](Object* o, const Vector4& c) { As<Graphic>(o)->color = c; }, to, duration);
}

Tween FillAmount(Image* image, float to, float duration) {
    if (!image) return {};
    return Tweens::Property(
        image->world(), image, [](Object* o) { return As<Image>(o)->fillAmount(); },
        [](Object* o, float f) { As<Image>(o)->SetFillAmount(f); }, to, duration);
}

Tween AnchorPos(RectTransform* rect, Vector2 to, float duration) {
    if (!rect) return {};
    return Tweens::Property(
        rect->world(), rect, [](Object* o) { return Lift(As<RectTransform>(o)->anchoredPosition()); },
        [](Object* o, const Vector3& p) { As<RectTransform>(o)->SetAnchoredPosition(Vector2(p)); }, Lift(to),
        duration);
}

Tween SizeDelta(RectTransform* rect, Vector2 to, float duration) {
    if (!rect) return {};
    return Tweens::Property(
        rect->world(), rect, [](Object* o) { return Lift(As<RectTransform>(o)->sizeDelta()); },
        [](Object* o, const Vector3& s) { As<RectTransform>(o)->SetSizeDelta(Vector2(s)); }, Lift(to), duration);
}

// The setter clamps each axis, so a target of 1.5 holds the list at its end once the value passes
// 1. An axis with nothing hidden does not move.
Tween NormalizedPos(ScrollRect* scroll, Vector2 to, float duration) {
    if (!scroll) return {};
    return Tweens::Property(
        scroll->world(), scroll, [](Object* o) { return Lift(As<ScrollRect>(o)->normalizedPosition()); },
        [](Object* o, const Vector3& p) { As<ScrollRect>(o)->SetNormalizedPosition(Vector2(p)); }, Lift(to),
        duration);
}

}  // namespace UiTweens
