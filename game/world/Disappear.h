#pragma once
// A door: each hit squashes it, the third breaks it. A broken door loses its collider for good,
// fades out and is hidden with its parent, which carries the visible mesh.

#include "platform/scene/All.h"

class MeshCollider;

class Disappear final : public ComponentOf<Disappear> {
public:
    void Tap();                               // one hit; counted when the squash ends, 0.2 s later

    static constexpr int hitsToBreak = 3;

protected:
    void Start() override;                    // looks up the mesh collider

private:
    void HitStep();
    void Break();

    int tapNum = 0;                           // hits taken, 0 to 2
    Ref<MeshCollider> _collider;
};
