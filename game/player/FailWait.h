#pragma once
// A spinning indicator: half a turn about its own z axis every sheep seconds, without end, in
// real time, so it keeps turning while the game's time is stopped.

#include "platform/scene/All.h"
#include "platform/tween/Tween.h"

class FailWait final : public ComponentOf<FailWait> {
public:
    float sheep = 1;                          // seconds per half turn

    FIELDS(FailWait, sheep)

protected:
    void Start() override;

private:
    Tween spin;
};
