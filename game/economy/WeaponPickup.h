#pragma once
// A weapon released by a station's level-up. From its first frame it rises to height 5 while it
// turns a full turn about X, then turns again, flies into the hero's aim point and shrinks away;
// there it plays "LevelUp", hides, equips the hero with its line's weapon and brings the
// station's pad back.

#include "platform/scene/All.h"

struct WeaponLine;

class WeaponPickup : public Component {
public:
    using Base = Component;

    static constexpr float riseHeight = 5;
    static constexpr float padScale = 12;     // the pad, back after the flight

protected:
    void Start() override;
    virtual const WeaponLine& Line() const = 0;

private:
    void Fly();
    void Land();
    void Equip() const;                       // the new weapon shown, the pose and the glow
};
