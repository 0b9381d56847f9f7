/*
 * Builds tweens from a getter and a setter that reach the renderer's first material through the
 * target object.
 */
#include "platform/render/RenderTweens.h"

namespace RenderTweens {

namespace {

// The casts are unchecked; they hold because both tweens below pass a MeshRenderer as target.
MeshRenderer* As(Object* o) { return static_cast<MeshRenderer*>(static_cast<Component*>(o)); }

}  // namespace

Tween Fade(MeshRenderer* renderer, float to, float duration) {
    if (!renderer) return {};
    // The material is looked up on every call, so replacing the list mid-tween leaves no stale
    // reference.
    return Tweens::Property(
        renderer->world(), renderer, [](Object* o) { return As(o)->material().color.a; },
        [](Object* o, float a) { As(o)->material().color.a = a; }, to, duration);
}

Tween Color(MeshRenderer* renderer, const ::Color& to, float duration) {
    if (!renderer) return {};
    return Tweens::Property(
        renderer->world(), renderer, [](Object* o) -> Vector4 { return As(o)->material().color; },
        [](Object* o, const Vector4& c) { As(o)->material().color = c; }, to, duration);
}

}  // namespace RenderTweens
