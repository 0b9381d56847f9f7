#pragma once
// Tweens of UI properties, on the generic property tweens: opacity and colour of pictures and
// texts, fill amounts, rectangle placement and a list's scroll position.
//     UiTweens::Fade(image, 0, 3).SetStored().SetRealTime().Pause();
// A null target gives an inactive handle.

#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace UiTweens {

Tween Fade(Graphic* graphic, float to, float duration);            // opacity, the colour's alpha
Tween Color(Graphic* graphic, const ::Color& to, float duration);
Tween FillAmount(Image* image, float to, float duration);
Tween AnchorPos(RectTransform* rect, Vector2 to, float duration);
Tween SizeDelta(RectTransform* rect, Vector2 to, float duration);
Tween NormalizedPos(ScrollRect* scroll, Vector2 to, float duration);

}  // namespace UiTweens
