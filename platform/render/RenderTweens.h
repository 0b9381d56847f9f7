#pragma once
// Tweens of what a mesh renderer shows: the first material's opacity and colour.
//     RenderTweens::Fade(renderer, 0, 0.3f).OnComplete(...);
// A null renderer gives an inactive handle.

#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"

namespace RenderTweens {

Tween Fade(MeshRenderer* renderer, float to, float duration);
Tween Color(MeshRenderer* renderer, const ::Color& to, float duration);

}  // namespace RenderTweens
