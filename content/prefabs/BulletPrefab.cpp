#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "game/player/ParticleCollisionInstance.h"
#include "game/player/Projectile.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace PrefabKit;

// The one bullet every shooter fires (pool key "bullet"). Its single particle rides with it in its
// own space, so the particle's collision sweep is the bullet's path: the first thing it meets
// ends the flight. The trigger sphere on a kinematic body meets obstacles.
GameObject* BuildBullet(World& world, Transform* parent) {
    GameObject* go = world.CreateGameObject("bullet", parent);
    Assembly assembly(go);
    auto* projectile = go->AddComponent<Projectile>();
    projectile->shootSpeed = 20;
    projectile->lifetime = 2;
    go->AddComponent<ParticleCollisionInstance>();

    auto* particles = go->AddComponent<ParticleSystem>();
    particles->looping = false;
    particles->duration = 1;
    particles->rateOverTime = 0;
    particles->burstTimes = {0};
    particles->burstCounts = {1};
    particles->startLifetime = {30, 30};
    particles->startSpeed = {0, 0};
    particles->startSize = {0.3f, 0.3f};
    particles->startColor = Color(1, 0.9f, 0.3f, 1);
    particles->shapeAngle = 0;
    particles->simulationSpace = SimulationSpace::Local;
    particles->collides = true;
    particles->collisionRadius = 0.1f;
    particles->collisionLifetimeLoss = 1;

    auto* body = go->AddComponent<Rigidbody>();
    body->isKinematic = true;
    auto* trigger = go->AddComponent<SphereCollider>();
    trigger->SetRadius(0.2f);
    trigger->SetTrigger(true);
    return go;
}
