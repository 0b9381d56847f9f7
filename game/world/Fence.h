#pragma once
// A barrier that only a strong enough melee weapon breaks. A weaker hit plays the need-level
// hint on the HUD and leaves the fence standing; a hit at needLevel or above breaks it at once.

#include "platform/scene/All.h"

class BoxCollider;

class Fence final : public ComponentOf<Fence> {
public:
    void Tap();                               // one hit

    int needLevel = 0;                        // lowest melee level that breaks it

    FIELDS(Fence, needLevel)
    RANGES(Fence, {"needLevel", FieldRange::AtLeast(0)})  // above the top melee level: never broken

protected:
    void Start() override;                    // looks up the box collider

private:
    void Refuse(int armsLevel);
    void Break();

    Ref<BoxCollider> _boxCollider;
};
