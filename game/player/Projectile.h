#pragma once
// A bullet's flight: straight along its own forward axis, in the frame of the muzzle point it was
// placed under. It goes back to the pool when it enters an "Obstacle" trigger, and once per bullet
// object lifetime seconds after that object's first frame; a bullet handed out again later flies
// until a particle hit or an obstacle returns it.

#include "platform/scene/All.h"

class Projectile final : public ComponentOf<Projectile> {
public:
    float shootSpeed = 20;                    // units per second
    float lifetime = 2;                       // seconds to the one timed return

    FIELDS(Projectile, shootSpeed, lifetime)
    RANGES(Projectile, {"shootSpeed", FieldRange::AtLeast(0)}, {"lifetime", FieldRange::Above(0)})

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

private:
    void Pool();                              // back to the object pool
};
