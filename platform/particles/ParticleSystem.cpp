#include "platform/particles/ParticleSystem.h"

#include "platform/particles/BirthDraws.h"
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
    auto clear = [](ParticleSystem& s) {
        s.Settle();
        s.particles.clear();
    };
    if (!withChildren) return clear(*this);
    ForEachSystem(*transform(), clear);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren) return AliveSelf();
    bool alive = false;
    ForEachSystem(*transform(), [&alive](ParticleSystem& s) { alive = alive || s.AliveSelf(); });
    return alive;
}

void ParticleSystem::MakeRoom() {
    const float life = std::max(0.0f, MaxLifetime());
    // A looping burst fires again every loop, so as many of it live as loops fit in a lifetime.
    const float loop = std::max(duration, minLoop);
    const float burstsAlive = looping ? std::floor(life / loop) + 1 : 1;
    float alive = std::max(0.0f, rateOverTime) * life + 2;
    for (size_t i = 0, n = std::min(burstTimes.size(), burstCounts.size()); i < n; ++i)
        alive += float(std::max(burstCounts[i], 0)) * burstsAlive;
    particles.reserve(size_t(std::min(alive, float(std::max(maxParticles, 0)))));
}

std::unique_ptr<Component> ParticleSystem::Clone() const {
    std::unique_ptr<Component> copy = ComponentOf::Clone();
    static_cast<ParticleSystem&>(*copy).MakeRoom();
    return copy;
}

void ParticleSystem::PlaySelf() {
    if (!isActiveAndEnabled() || emitting) return;
    world().Get<ParticleWorld>().Wake(*this);
    emitting = true;
    playTime = 0;
    delayLeft = std::max(0.0f, startDelay);
    // Looping effects that start together would emit on the same steps ever after: each starts
    // at a phase of its own within one particle's interval (not drawn from the effects' random
    // stream, which stays as it is).
    rateCarry = looping ? world().Get<ParticleWorld>().NextPhase() : 0;
}

void ParticleSystem::StopSelf(bool clear) {
    if (ParticleWorld* sim = world().Find<ParticleWorld>()) sim->Wake(*this);
    if (clear) {
        culled = false;
        particles.clear();
    } else {
        Settle();
    }
    emitting = false;
}

void ParticleSystem::Settle() {
    if (culled) world().Get<ParticleWorld>().Settle(*this);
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

Vector3 ParticleSystem::Pull(const Vector3& gravity) const {
    if (gravityModifier == 0) return Vector3(0);
    const Vector3 pull = gravity * gravityModifier;
    return simulationSpace == SimulationSpace::Local ? transform()->InverseTransformDirection(pull) : pull;
}

// Exact under a constant pull, so a step of any length lands where many small ones would. Deaths
// are rare in a step, so the dead are taken out in a second pass only when there are any.
void ParticleSystem::Move(float span, const Vector3& pull) {
    bool anyDead = false;
    if (pull == Vector3(0)) {
        for (Particle& p : particles) {
            p.age += span;
            anyDead |= p.age >= p.lifetime;
            p.position += p.velocity * span;
        }
    } else {
        const Vector3 half = pull * (0.5f * span);
        const Vector3 gain = pull * span;
        for (Particle& p : particles) {
            p.age += span;
            anyDead |= p.age >= p.lifetime;
            p.position += (p.velocity + half) * span;
            p.velocity += gain;
        }
    }
    if (anyDead) std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Advance(float dt, const Vector3& gravity, Random& random) {
    // The living move first, so particles born in this step start where the emitter stands.
    const Vector3 pull = Pull(gravity);
    Move(dt, pull);
    if (!emitting) return;
    // Most steps fall inside the loop with nothing but the rate to emit.
    if (delayLeft <= 0 && burstTimes.empty() && playTime + dt < std::max(duration, minLoop)) {
        playTime += dt;
        rateCarry += std::max(0.0f, rateOverTime) * dt;
        if (rateCarry < 1) return;
        const int count = int(rateCarry);
        rateCarry -= float(count);
        EmitMany({random, pull, false}, count, [](int) { return 0.0f; });
        return;
    }
    RunTimeline(dt, {random, pull, false});
}

// Only the births of the last lifetime can live now, so the cost does not grow with the time away.
void ParticleSystem::CatchUp(float span, const Vector3& gravity, Random& random) {
    const Vector3 pull = Pull(gravity);
    Move(span, pull);
    if (!emitting) return;
    const float life = std::max(MaxLifetime(), 0.0f);
    if (span > life) {
        SkipTimeline(span - life);
        span = life;
    }
    if (emitting && span > 0) RunTimeline(span, {random, pull, true});
}

void ParticleSystem::RunTimeline(float span, const Births& births) {
    if (delayLeft > 0) {
        const float waited = std::min(delayLeft, span);
        delayLeft -= waited;
        span -= waited;
        if (span <= 0) return;
    }
    const float loop = std::max(duration, minLoop);
    float from = playTime;
    float to = playTime + span;
    float left = span;  // seconds from `from` to the end of the span
    while (true) {
        const float end = std::min(to, loop);
        RunEmission(from, end, left, births);
        RunBursts(from, end, left, births);
        if (to < loop) {
            playTime = to;
            return;
        }
        if (!looping) {
            playTime = loop;
            emitting = false;
            return;
        }
        left -= loop - from;
        to -= loop;
        from = 0;
    }
}

// The timeline moves on as RunTimeline would, without a birth.
void ParticleSystem::SkipTimeline(float span) {
    const float waited = std::min(delayLeft, span);
    delayLeft -= waited;
    span -= waited;
    if (span <= 0) return;
    const double carry = double(rateCarry) + double(std::max(0.0f, rateOverTime)) * double(span);
    rateCarry = float(carry - std::floor(carry));
    const float loop = std::max(duration, minLoop);
    if (looping) {
        playTime = float(std::fmod(double(playTime) + double(span), double(loop)));
    } else if (playTime + span >= loop) {
        playTime = loop;
        emitting = false;
    } else {
        playTime += span;
    }
}

void ParticleSystem::RunEmission(float from, float to, float ageAtFrom, const Births& births) {
    const float rate = std::max(0.0f, rateOverTime);
    const float before = rateCarry;
    rateCarry += rate * (to - from);
    const int count = int(std::floor(rateCarry));
    rateCarry -= float(count);
    // The k-th particle is born when the carry reaches k.
    EmitMany(births, count, [&](int k) { return births.spread ? ageAtFrom - (float(k) - before) / rate : 0; });
}

void ParticleSystem::RunBursts(float from, float to, float ageAtFrom, const Births& births) {
    const size_t n = std::min(burstTimes.size(), burstCounts.size());
    for (size_t i = 0; i < n; ++i) {
        if (burstTimes[i] < from || burstTimes[i] >= to) continue;
        const float age = births.spread ? ageAtFrom - (burstTimes[i] - from) : 0;
        EmitMany(births, burstCounts[i], [age](int) { return age; });
    }
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    Settle();
    ParticleWorld& sim = world().Get<ParticleWorld>();
    EmitMany({sim.random, Vector3(0), false}, count, [](int) { return 0.0f; });
}

template <class AgeOf>
void ParticleSystem::EmitMany(const Births& births, int count, AgeOf ageOf) {
    using namespace BirthDraws;
    if (count <= 0 || int(particles.size()) >= maxParticles) return;
    // What every birth reads, read once for all of them.
    Random& random = births.random;
    const bool sphere = shape == ParticleShape::Sphere;
    const Span heights = sphere ? Span(-1, 1) : Span(std::cos(Math::Clamp(shapeAngle, 0, 180) * Math::Deg2Rad), 1);
    const Span speeds(startSpeed), lifetimes(startLifetime), sizes(startSize);
    const float radius = shapeRadius;
    const Color color = startColor;
    const bool toWorld = simulationSpace == SimulationSpace::World;
    const bool sweeps = collides;
    const Matrix4* place = toWorld || sweeps ? &transform()->localToWorldMatrix() : nullptr;
    const glm::mat3 turn = toWorld ? glm::mat3_cast(transform()->rotation()) : glm::mat3(1);
    const Vector3 pull = births.pull;
    // Room is made in advance (MakeRoom), so the appends below do not grow the list.
    for (int k = 1; k <= count && int(particles.size()) < maxParticles; ++k) {
        const Units u = Draw(random);
        const Units v = Draw(random);
        const float lifetime = lifetimes.At(v.a);
        const float age = ageOf(k);
        if (age > 0 && age >= lifetime) {   // born and gone while nobody looked
            if (radius > 0) Draw(random);   // its draws still taken: the stream runs on the same way
            continue;
        }
        // Uniform on the sphere, or on its cap about +z: the height is uniform, the way around too.
        const float z = heights.At(u.a);
        const float across = std::sqrt(std::max(0.0f, 1 - z * z));
        const Vector2 around = CosSinOfTurn(u.b);
        const Vector3 dir(across * around.x, across * around.y, z);
        Vector3 from(0);
        if (radius > 0) {
            // The largest of n numbers in [0, 1] is distributed as the n-th root of one: the
            // radius of a point uniform in the ball (n = 3) or the disc (n = 2).
            const Units w = Draw(random);
            if (sphere) {
                from = dir * (radius * std::max(v.c, std::max(w.a, w.b)));
            } else {
                const Vector2 at = CosSinOfTurn(w.c) * (radius * std::max(v.c, w.a));
                from = Vector3(at.x, at.y, 0);
            }
        }
        const float speed = speeds.At(u.c);
        Particle p;
        p.lifetime = lifetime;
        p.size = sizes.At(v.b);
        p.color = color;
        if (toWorld) {
            p.position = Vector3(*place * Vector4(from, 1));
            p.velocity = (turn * dir) * speed;
        } else {
            p.position = from;
            p.velocity = dir * speed;
        }
        if (age > 0) {
            p.age = age;
            p.position += (p.velocity + pull * (0.5f * age)) * age;
            p.velocity += pull * age;
        }
        // Only a sweep reads where a particle was.
        if (sweeps) p.lastWorld = toWorld ? p.position : Vector3(*place * Vector4(p.position, 1));
        particles.push_back(p);
    }
}
