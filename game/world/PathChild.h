#pragma once
// One piece of a burst: 0.5 s after the spawn it flies in an arc into the hero's aim point and
// shrinks to nothing on the way, then waits, back in its own place, for the next spawn.

#include "platform/scene/All.h"

class PathChild final : public ComponentOf<PathChild> {
public:
    Ref<Transform> target;          // where the pieces fly; none: the hero's aim point

    FIELDS(PathChild, target)

protected:
    void Awake() override;          // remembers the piece's own place
    void OnEnable() override;       // every spawn of the burst

private:
    void Reset();                   // the flight, 0.5 s after the spawn
    Transform* Aim() const;

    Vector3 pos{0};                 // local position when made
    Vector3 scale{1};               // local scale when made
};
