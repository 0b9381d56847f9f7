/*
 * Steps the object forward by shootSpeed times the frame time (20 and 0.02 s give 0.4); the timer
 * and an obstacle both end in Pool.
 */
#include "game/player/Projectile.h"

#include "game/core/ObjectPool.h"
#include "platform/physics/Collider.h"

void Projectile::Start() { Invoke(&Projectile::Pool, lifetime); }

void Projectile::Update() {
    transform()->Translate(Math::Forward * (shootSpeed * world().time.deltaTime()), Space::Self);
}

void Projectile::OnTriggerEnter(Collider* other) {
    if (other && other->gameObject()->CompareTag("Obstacle")) Pool();
}

void Projectile::Pool() { ObjectPool::Instance(world()).UnSpawn(gameObject()); }
