/*
 * A single yoyo tween, started once, swings the scale without end.
 */
#include "game/world/TextScale.h"

#include "platform/tween/Tween.h"

void TextScale::Start() {
    Tweens::ScaleUniform(transform(), 1.2f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}
