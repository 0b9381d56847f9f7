#pragma once
// A resource node. Each hit squashes it and, when the squash ends, pays a share of modelValue;
// the hit that reaches the weapon level's count pays the rest, so the undoubled payouts of one
// life add up to exactly modelValue. A broken node shrinks away and its wreck (bad, with Bed)
// brings it back later.

#include "game/core/ResourceType.h"
#include "platform/scene/All.h"

class MeshCollider;

class Good final : public ComponentOf<Good> {
public:
    void Tap();                               // one hit; counted when the squash ends, 0.2 s later

    Ref<GameObject> bad;                      // wreck shown while broken; carries Bed
    ResourceType resourceType{};              // what each hit pays
    int modelValue = 0;                       // paid over one life, before doubling
    Ref<GameObject> cube;                     // template of the burst of pieces of every hit
    Ref<MeshCollider> _meshCollider;          // the node's own collider; off while broken
    Ref<GameObject> eff;                      // ready effect: hidden at the first hit
    Ref<GameObject> car;                      // may be none: shown from the first hit until the break

    FIELDS(Good, bad, resourceType, modelValue, cube, eff, car)
    RANGES(Good, {"modelValue", FieldRange::Between(0, 1 << 30)})  // doubled income stays within an int

protected:
    void Start() override;                    // looks up the mesh collider

private:
    static int CountFor(int armsLevel, int current);  // hits that break a node at a weapon level
    void HitStep();                           // end of a squash
    void Effect();                            // the payout of one hit
    void Break();

    int tapNum = 0;                           // hits in this life; 0 when ready
    Ref<GameObject> value;                    // the label of the latest hit
    int count = 0;                            // hits that break it; 0 before the first hit
    int total = 0;                            // undoubled shares paid this life, breaking hit excluded
    int money = 0;                            // payout of the latest hit
};
