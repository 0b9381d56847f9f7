#pragma once
// Sends a particle effect back once its particles, and those of its children, have died out:
// to the pool, or only hidden when OnlyDeactivate is set. Checked twice a second, not every frame.

#include "platform/scene/All.h"

class CFX_AutoDestructShurikenOne final : public ComponentOf<CFX_AutoDestructShurikenOne> {
public:
    bool OnlyDeactivate = false;   // hide only; an effect the pool never made must not rely on the pool

    FIELDS(CFX_AutoDestructShurikenOne, OnlyDeactivate)

protected:
    void OnEnable() override;      // every reuse starts a new check

private:
    Routine CheckIfAlive();
};
