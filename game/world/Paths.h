#pragma once
// The root of a burst of resource pieces: pops up over 0.5 s when spawned, and goes back to the
// pool 1 s after, by when its pieces (PathChild) have flown into the hero.

#include "platform/scene/All.h"
#include "platform/tween/Tween.h"

class Paths final : public ComponentOf<Paths> {
public:
    Tween scaleTween;               // the pop-up to full size; built once, replayed on every spawn

protected:
    void Awake() override;          // builds scaleTween
    void OnEnable() override;       // every spawn

private:
    void Reset();                   // 1 s after the spawn
};
