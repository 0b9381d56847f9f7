#pragma once
// A character the hero can beat: bystanders (tag "Ordinary") and police (tag "Police", which also
// carry PoliceManager). Three hits knock it down whatever its bar shows; half a second later it
// drops a cube and pays its value; twenty seconds after the knock-down it stands up healed.
// While down its collider is off, so the hero's search does not find it.

#include "game/core/ResourceType.h"
#include "game/player/PoliceManager.h"
#include "platform/scene/All.h"
#include "platform/ui/Image.h"

class Animator;
class CapsuleCollider;

class Ordinary final : public ComponentOf<Ordinary> {
public:
    void Tap();                               // one hit, from the hero's blow or bullet
    void Recover();                           // code 0; the hit-reaction clip's event

    Ref<Animator> anim;                       // taken on the first frame; parameter "Ordinary"
    int tapNum = 0;                           // hits since the last knock-down
    Ref<CapsuleCollider> _capsuleCollider;    // taken on the first frame; off while down
    Ref<GameObject> blood;                    // floating health bar, shown from a hit to the knock-down
    Ref<Image> bloodBar;                      // its fill, 1 when healthy
    Ref<PoliceManager> policeManager;         // set for police, none for bystanders
    ResourceType resourceType{};              // what the knock-down pays
    Ref<GameObject> cube;                     // template of the dropped cube
    int modelValue = 0;                       // base payout, before doubling
    int value = 0;                            // payout of the last knock-down
    Ref<GameObject> eff;                      // shown while down

    static constexpr int hitsToKnockDown = 3;
    static constexpr float hitLoss = 0.4f;            // of the bar per hit
    static constexpr float payoutDelay = 0.5f;
    static constexpr float standUpDelay = 20;
    static constexpr float labelHeight = 5;           // of the labels above the character

    FIELDS(Ordinary, blood, bloodBar, policeManager, resourceType, cube, modelValue, eff)
    RANGES(Ordinary, {"modelValue", FieldRange::Between(0, 1 << 30)})  // doubled income stays within an int
    MESSAGES(Ordinary, Recover)

protected:
    void Start() override;                    // animator and capsule

private:
    void SwitchAnim(int code);
    void KnockDown();
    void ValueText();                         // the payout, 0.5 s after the knock-down
    void Resurrection();                      // the stand-up, 20 s after it
    PoliceManager* Police() const;            // the police part of this character; none for bystanders

    bool isDown = false;                      // from the knock-down to the stand-up
};
