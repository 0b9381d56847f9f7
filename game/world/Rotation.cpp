/*
 * One relative full turn, started once, repeats without end.
 */
#include "game/world/Rotation.h"

#include "platform/tween/Tween.h"

void Rotation::Start() { Tweens::RotateAdd(transform(), Vector3(0, 360, 0), 0.5f).SetLoops(-1, LoopType::Restart); }
