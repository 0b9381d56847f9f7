#pragma once
// Sits on the wreck of a resource node. Ten seconds after the wreck is shown it puts the node
// back: a jump out of nothing, a landing with a puff, a squash and a settle, 2 s in all, after
// which the node is hittable again.

#include "platform/scene/All.h"

class Bed final : public ComponentOf<Bed> {
public:
    Ref<GameObject> good;                     // the node (with Good) that this wreck restores

    FIELDS(Bed, good)

protected:
    void OnEnable() override;                 // the wreck is shown when its node breaks

private:
    static constexpr float restoreDelay = 10;
    void GoodObj();                           // the restoration; runs on with the wreck hidden
};
