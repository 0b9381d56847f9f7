#pragma once
// What the things of the level ask of the hero, who stands a layer above them: whether it is down,
// its animation code, its hit effect, its melee models and the point bursts fly to. The hero
// (PlayerManager) implements it and provides it to the game model when it registers.

class GameObject;
class Transform;

class Hero {
public:
    virtual bool IsDown() const = 0;                 // fallen, out of the fight
    virtual void SwitchAnim(int status) = 0;         // animation code, parameter "Player"
    virtual GameObject* Blow() const = 0;            // template of the hit effect (pool key "Blow")
    virtual GameObject* ArmsModel(int level) const = 0;  // melee model of a 1-based level; none outside the list
    virtual Transform* Aim() const = 0;              // the target point, else the hero itself

protected:
    ~Hero() = default;
};
