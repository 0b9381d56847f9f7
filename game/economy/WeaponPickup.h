#pragma once
// A weapon released by a station's level-up. From its first frame it rises to height 5 while it
// turns a full turn about X, then turns again, flies into the hero's aim point and shrinks away;
// there it plays "LevelUp", hides, equips the hero and brings the station's pad back.

#include "platform/scene/All.h"

class PlayerManager;

class WeaponPickup : public Component {
public:
    using Base = Component;

    static constexpr float riseHeight = 5;
    static constexpr float padScale = 12;     // the pad, back after the flight

protected:
    void Start() override;
    virtual void Equip(PlayerManager& hero, int savedLevel) = 0;  // the new weapon shown, pose and glow
    virtual int SavedLevel() const = 0;
    virtual GameObject* StationPad() const = 0;

private:
    void Fly();
    void Land();
};
