#pragma once
// A bullet's hit, run when one of its particles hits an object. The damage is decided by the
// exact name of what was hit: "Alien" takes a hit, "Alien-6" only while the gun is at level 3
// (the HUD shows the "need level 3" tip otherwise), "Player" loses a sixth of its bar to a
// bullet from under a muzzle named "boss" and a fifteenth to any other. Whatever was hit, walls
// and floors included, the bullet goes back to the pool.

#include "game/core/Language.h"
#include "platform/scene/All.h"

class ParticleCollisionInstance final : public ComponentOf<ParticleCollisionInstance> {
public:
    static constexpr int bossHits = 6;        // hits of a boss's bullets that fell the hero
    static constexpr int hits = 15;           // of any other bullets
    static constexpr int alienLevel = 3;      // gun level that hurts "Alien-6"

    static const char* NeedLevelText(Language language);  // none for a value outside the three

protected:
    void OnParticleCollision(GameObject* other) override;

private:
    void NeedLevelTip();
};
