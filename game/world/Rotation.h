#pragma once
// An endless spin: one full turn about the world's vertical axis every 0.5 s.

#include "platform/scene/All.h"

class Rotation final : public ComponentOf<Rotation> {
protected:
    void Start() override;
};
