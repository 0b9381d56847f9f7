#pragma once
// A blind-box pad in the level. It sells a random amount of one resource for a price in that
// same resource: when the hero steps on it the purchase dialog opens; stepping off closes it
// (an open result dialog stays).

#include "platform/scene/All.h"

class Collider;

class BlindBoxControl final : public ComponentOf<BlindBoxControl> {
public:
    int Cost() const { return cost < 0 ? 0 : cost; }  // the price and the base of the draw; never below 0
    void BlindBoxOpen();               // the result dialog, with a new draw
    void ResetBox() {}                 // before a fresh draw; nothing to reset

    int blindBoxIndex = 0;             // the resource, a ResourceType value; others sell nothing

    FIELDS(BlindBoxControl, cost, blindBoxIndex)

protected:
    // The pad may be solid or a trigger; either way the hero's own shape carries the tag "Player".
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

private:
    void SteppedOn(const GameObject* other);
    void SteppedOff(const GameObject* other);

    int cost = 0;                      // from the scene
};
