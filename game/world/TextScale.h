#pragma once
// An endless pulse: up to 1.2 times over 0.5 s and back, again and again.

#include "platform/scene/All.h"

class TextScale final : public ComponentOf<TextScale> {
protected:
    void Start() override;
};
