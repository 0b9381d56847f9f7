#include "platform/particles/ParticleSystem.h"

#include "platform/particles/ParticleWorld.h"

#include <algorithm>
#include <cmath>

namespace {

// A loop shorter than this would spin the emission loop forever.
constexpr float minLoop = 0.001f;

template <class F>
void ForEachSystem(const Transform& t, F&& f) {
    for (const auto& c : t.gameObject()->Components())
        if (auto* s = dynamic_cast<ParticleSystem*>(c.get())) f(*s);
    for (const Transform* child : t.Children()) ForEachSystem(*child, f);
}

float Draw(Random& random, const Vector2& range) {
    return range.x <= range.y ? random.Range(range.x, range.y) : random.Range(range.y, range.x);
}

}  // namespace

// ---- control

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) return PlaySelf();
    ForEachSystem(*transform(), [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (!withChildren) return StopSelf(clear);
    ForEachSystem(*transform(), [clear](ParticleSystem& s) { s.StopSelf(clear); });
}

void ParticleSystem::Clear(bool withChildren) {
    if (!withChildren) return particles.clear();
    ForEachSystem(*transform(), [](ParticleSystem& s) { s.particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren) return AliveSelf();
    bool alive = false;
    ForEachSystem(*transform(), [&alive](ParticleSystem& s) { alive = alive || s.AliveSelf(); });
    return alive;
}

void ParticleSystem::PlaySelf() {
    if (!isActiveAndEnabled() || emitting) return;
    emitting = true;
    playTime = 0;
    delayLeft = std::max(0.0f, startDelay);
    rateCarry = 0;
}

void ParticleSystem::StopSelf(bool clear) {
    emitting = false;
    if (clear) particles.clear();
}

void ParticleSystem::OnEnable() {
    world().Get<ParticleWorld>().Add(*this);
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    if (ParticleWorld* sim = world().Find<ParticleWorld>()) sim->Remove(*this);
    StopSelf(true);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::Local ? transform()->TransformPoint(p.position) : p.position;
}

// ---- simulation

void ParticleSystem::Advance(float dt, const Vector3& gravity) {
    // The living move first, so particles born in this step start where the emitter stands.
    Vector3 pull = gravity * gravityModifier;
    if (simulationSpace == SimulationSpace::Local) pull = transform()->InverseTransformDirection(pull);
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity += pull * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!emitting) return;
    float span = dt;
    if (delayLeft > 0) {
        const float waited = std::min(delayLeft, span);
        delayLeft -= waited;
        span -= waited;
        if (span <= 0) return;
    }
    const float loop = std::max(duration, minLoop);
    float from = playTime;
    float to = playTime + span;
    while (true) {
        const float end = std::min(to, loop);
        RunEmission(from, end);
        RunBursts(from, end);
        if (to < loop) {
            playTime = to;
            return;
        }
        if (!looping) {
            playTime = loop;
            emitting = false;
            return;
        }
        to -= loop;
        from = 0;
    }
}

void ParticleSystem::RunEmission(float from, float to) {
    rateCarry += std::max(0.0f, rateOverTime) * (to - from);
    const int count = int(std::floor(rateCarry));
    rateCarry -= float(count);
    Emit(count);
}

void ParticleSystem::RunBursts(float from, float to) {
    const size_t n = std::min(burstTimes.size(), burstCounts.size());
    for (size_t i = 0; i < n; ++i)
        if (burstTimes[i] >= from && burstTimes[i] < to) Emit(burstCounts[i]);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    Random& random = world().Get<ParticleWorld>().random;
    for (int i = 0; i < count && int(particles.size()) < maxParticles; ++i) EmitOne(random);
}

void ParticleSystem::EmitOne(Random& random) {
    constexpr float turn = 6.2831853f;
    Vector3 dir, from;
    if (shape == ParticleShape::Cone) {
        const float half = Math::Clamp(shapeAngle, 0, 180) * Math::Deg2Rad;
        const float cosT = random.Range(std::cos(half), 1.0f);
        const float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
        const float phi = random.Range(0.0f, turn);
        dir = {sinT * std::cos(phi), sinT * std::sin(phi), cosT};
        const float r = shapeRadius * std::sqrt(random.Value());
        const float psi = random.Range(0.0f, turn);
        from = {r * std::cos(psi), r * std::sin(psi), 0};
    } else {
        const float z = random.Range(-1.0f, 1.0f);
        const float s = std::sqrt(std::max(0.0f, 1 - z * z));
        const float phi = random.Range(0.0f, turn);
        dir = {s * std::cos(phi), s * std::sin(phi), z};
        from = dir * (shapeRadius * std::cbrt(random.Value()));
    }
    Particle p;
    const float speed = Draw(random, startSpeed);
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform()->TransformPoint(from);
        p.velocity = transform()->TransformDirection(dir) * speed;
    } else {
        p.position = from;
        p.velocity = dir * speed;
    }
    p.lifetime = Draw(random, startLifetime);
    p.size = Draw(random, startSize);
    p.color = startColor;
    p.lastWorld = WorldPosition(p);
    particles.push_back(p);
}
