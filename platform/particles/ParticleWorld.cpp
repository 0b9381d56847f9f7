#include "platform/particles/ParticleWorld.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

// Physics subscribes first, so particles sweep against colliders where this step has put them.
ParticleWorld::ParticleWorld(World& w) : random(w.options.seed), world(w), physics(w.Get<PhysicsWorld>()) {
    world.RunIn(Phase::PhysicsStep, this, SystemOrder::particles);
}

void ParticleWorld::Add(ParticleSystem& system) {
    if (system.simIndex >= 0) return;
    system.simIndex = int(systems.size());
    systems.push_back(&system);
}

void ParticleWorld::Remove(ParticleSystem& system) {
    if (system.simIndex < 0) return;
    systems[size_t(system.simIndex)] = nullptr;
    system.simIndex = -1;
    ++holes;
}

void ParticleWorld::Compact() {
    if (holes == 0) return;
    size_t out = 0;
    for (ParticleSystem* s : systems)
        if (s) {
            s->simIndex = int(out);
            systems[out++] = s;
        }
    systems.resize(out);
    holes = 0;
}

void ParticleWorld::Run(Phase) {
    const float dt = world.time.fixedDeltaTime();
    for (size_t i = 0, n = systems.size(); i < n; ++i) {
        ParticleSystem* s = systems[i];
        if (!s) continue;
        s->Advance(dt, gravity);
        if (s->collides) Sweep(*s);
    }
    Deliver();
    Compact();
}

void ParticleWorld::Sweep(ParticleSystem& system) {
    const uint32_t mask = uint32_t(system.collisionMask);
    const bool local = system.simulationSpace == SimulationSpace::Local;
    const Transform& frame = *system.transform();
    bool anyDead = false;
    for (Particle& p : system.particles) {
        const Vector3 now = system.WorldPosition(p);
        RaycastHit hit;
        if (now != p.lastWorld && physics.Sweep(p.lastWorld, now, system.collisionRadius, hit, mask)) {
            Note(system, *hit.collider->gameObject());
            p.age += p.lifetime * system.collisionLifetimeLoss;
            if (p.age >= p.lifetime) {
                anyDead = true;
            } else {
                // A survivor stops where it met the surface and bounces off it.
                const Vector3 at = p.lastWorld + Math::Normalized(now - p.lastWorld) * hit.distance;
                const Vector3 normal = local ? frame.InverseTransformDirection(hit.normal) : hit.normal;
                p.position = local ? frame.InverseTransformPoint(at) : at;
                p.velocity = glm::reflect(p.velocity, normal) * system.collisionBounce;
            }
        }
        p.lastWorld = system.WorldPosition(p);
    }
    if (anyDead) std::erase_if(system.particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

// One notice per system and object hit in a step, however many particles hit it.
void ParticleWorld::Note(const ParticleSystem& system, const GameObject& other) {
    const Hit hit{system.Id(), other.Id()};
    for (const Hit& h : hits)
        if (h.system == hit.system && h.other == hit.other) return;
    hits.push_back(hit);
}

void ParticleWorld::Deliver() {
    delivering.swap(hits);
    for (const Hit& hit : delivering) {
        auto* system = static_cast<ParticleSystem*>(Object::Resolve(hit.system));
        auto* other = dynamic_cast<GameObject*>(Object::Resolve(hit.other));
        if (!system || !other) continue;
        GameObject* owner = system->gameObject();
        // An earlier notice of this step may have hidden the owner (a bullet returned to its pool).
        for (size_t i = 0; i < owner->Components().size() && owner->activeInHierarchy(); ++i) {
            Component* c = owner->Components()[i].get();
            if (c->isActiveAndEnabled()) c->OnParticleCollision(other);
        }
    }
    delivering.clear();
}
