#include "platform/particles/ParticleWorld.h"

#include "platform/camera/Camera.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// How far the camera may move between a step and the frame drawn after it.
constexpr float viewMargin = 1;

void MarkWhereTheyAre(ParticleSystem& system, std::vector<Particle>& particles) {
    for (Particle& p : particles) p.lastWorld = system.WorldPosition(p);
}

}  // namespace

// Physics subscribes first, so particles sweep against colliders where this step has put them.
ParticleWorld::ParticleWorld(World& w)
    : random(w.options.seed), world(w), physics(w.Get<PhysicsWorld>()), screen(w.Get<Screen>()) {
    world.RunIn(Phase::PhysicsStep, this, SystemOrder::particles);
}

void ParticleWorld::Add(ParticleSystem& system) {
    if (system.simIndex >= 0) return;
    system.simIndex = int(systems.size());
    system.frame = system.transform();
    system.frameVersion = ~0u;
    system.parentVersion = ParentVersion(system);
    system.seenStamp = 0;
    system.swept = true;  // a new particle's lastWorld is where it was born
    systems.push_back(&system);
    if (sleeping.size() * 64 < systems.size()) sleeping.push_back(0);
    if (system.frame->WatchTag() < 0) system.transform()->Watch(&moved, system.simIndex);
    system.MakeRoom();  // a no-op for copies and loaded effects, which made it already
}

void ParticleWorld::Remove(ParticleSystem& system) {
    if (system.simIndex < 0) return;
    systems[size_t(system.simIndex)] = nullptr;
    Wake(system);
    if (system.frame->WatchedBy(&moved)) system.transform()->Watch(nullptr, -1);
    firstHole = std::min(firstHole, size_t(system.simIndex));
    system.simIndex = -1;
    ++holes;
}

void ParticleWorld::Compact() {
    if (holes == 0) return;
    // What moved since the walk (under a hit's handler) wakes its system before places change.
    for (const int32_t tag : moved)
        if (size_t(tag) < systems.size() && systems[size_t(tag)]) Wake(*systems[size_t(tag)]);
    moved.clear();
    // A sleeper sleeps on at its new place: places only move down, so its old bit is done with.
    // Those before the first hole keep their places, bits and watches.
    size_t out = firstHole;
    for (size_t i = firstHole; i < systems.size(); ++i)
        if (ParticleSystem* s = systems[i]) {
            const uint64_t bit = 1ull << (i % 64);
            const bool asleep = (sleeping[i / 64] & bit) != 0;
            sleeping[i / 64] &= ~bit;
            s->simIndex = int(out);
            if (s->frame->WatchedBy(&moved)) s->transform()->Watch(&moved, s->simIndex);
            if (asleep) sleeping[out / 64] |= 1ull << (out % 64);
            systems[out++] = s;
        }
    systems.resize(out);
    holes = 0;
    firstHole = SIZE_MAX;
}

ParticleWorld::~ParticleWorld() {
    for (ParticleSystem* s : systems)
        if (s && s->frame->WatchedBy(&moved)) s->transform()->Watch(nullptr, -1);
}

// Inlined into both walks of Run: a call for each system made a roaming frame's walk a third dearer.
[[gnu::always_inline]] inline void ParticleWorld::StepSystem(size_t i, const Frustum* view, int& catchUps, float dt) {
    ParticleSystem* s = systems[i];
    if (!s) return;
    sleeping[i / 64] &= ~(1ull << (i % 64));
    {
        // Colliding systems always step: what they hit changes the game.
        if (view && !s->collides && s->looping && s->emitting) {
            // A loose ball (slack) is looked at again each step, to be exact once the parent stops.
            if ((s->frame->Version() != s->frameVersion || ParentVersion(*s) != s->parentVersion || s->slack > 0) &&
                !StillLoose(*s))
                Locate(*s);
            // Changed settings count within a fraction of a second.
            else if (((steps + i) & 31) == 0) Resize(*s);
            // What neither the camera nor the system changed keeps its last answer.
            if (s->seenStamp != viewStamp) See(*s, *view);
            if (s->seenOut && Settled(*s)) {
                if (!s->culled) {
                    s->culled = true;
                    s->culledSince = clock - dt;
                }
                Sleep(*s, i);
                return;
            }
        }
        const bool away = s->culled;
        // Catch-ups are spread over steps, so effects coming into view together do not make one
        // long frame: the view is widened by viewSlack, so a waiting one is not yet on screen.
        if (away && catchUps == maxCatchUpsPerStep) return;
        if (away) {
            Settle(*s);  // this step included
            ++catchUps;
        }
        // A sweep starts where the particles were: before this step, or after a catch-up.
        if (s->collides && !s->swept) MarkWhereTheyAre(*s, s->particles);
        if (!away) s->Advance(dt, gravity, random);
        s->swept = s->collides;
        if (s->collides) Sweep(*s);
    }
}

void ParticleWorld::Run(Phase) {
    const float dt = world.time.fixedDeltaTime();
    clock += dt;
    ++steps;
    const Frustum* view = View();
    int catchUps = 0;
    for (const int32_t tag : moved)
        if (size_t(tag) < systems.size() && systems[size_t(tag)]) Wake(*systems[size_t(tag)]);
    moved.clear();
    const size_t n = systems.size();
    if (view && viewStamp != sleptInView) {
        // A new view: a sleeper still out of it (the camera glided less than the sleeper lay
        // outside) sleeps on; the rest look again.
        for (size_t word = 0; word < sleeping.size(); ++word)
            for (uint64_t walk = sleeping[word]; walk; walk &= walk - 1) {
                const size_t i = word * 64 + size_t(std::countr_zero(walk));
                ParticleSystem* s = systems[i];
                if (s && drift < s->seenUntil)
                    s->seenStamp = viewStamp;
                else
                    sleeping[word] &= ~(1ull << (i % 64));
            }
        sleptInView = viewStamp;
    }
    if (!view || Transform::WatchTakeovers() != takeoversSeen) {
        // No view, or a watch taken over (a collider added to an effect's object): every
        // sleeper looks again, and may sleep again.
        std::fill(sleeping.begin(), sleeping.end(), 0);
        takeoversSeen = Transform::WatchTakeovers();
        for (size_t i = 0; i < n; ++i) StepSystem(i, view, catchUps, dt);
    } else {
        // The places whose turn to look at their settings this is, in every word: i + steps a
        // multiple of 32.
        const uint64_t due = 0x0000000100000001ull << ((32 - steps % 32) % 32);
        for (size_t word = 0; word * 64 < n; ++word) {
            uint64_t walk = ~sleeping[word] | due;
            if ((word + 1) * 64 > n) walk &= (1ull << (n - word * 64)) - 1;
            for (; walk; walk &= walk - 1) StepSystem(word * 64 + size_t(std::countr_zero(walk)), view, catchUps, dt);
        }
    }
    Deliver();
    Compact();
}

void ParticleWorld::Wake(const ParticleSystem& system) {
    if (system.simIndex >= 0) sleeping[size_t(system.simIndex) / 64] &= ~(1ull << (size_t(system.simIndex) % 64));
}

// A culled system that stands still, whose transform the world watches and is armed (its next
// change reports). One whose placement was not read since it changed is read to arm it only on
// its turn to look at its settings, so that such reads are spread over the steps instead of
// made together in the step after the view changed.
void ParticleWorld::Sleep(ParticleSystem& s, size_t i) {
    if (s.slack > 0 || !s.frame->WatchedBy(&moved)) return;
    if (!s.frame->Armed()) {
        if (((steps + i) & 31) != 0) return;
        s.frame->localToWorldMatrix();
    }
    if (s.seenUntil < 0) s.seenUntil = drift + double(frustum.Outside(s.center, s.reach)) - driftTolerance;
    sleeping[i / 64] |= 1ull << (i % 64);
}


// Whether the system's ball is out of the view, and until what drift that answer holds: the
// view glided by less than the ball lies from the nearest plane it is in front of (or outside
// the farthest plane it is behind), it cannot have crossed a plane. A ball whose place was just
// worked out (seenStamp 0) usually moves again next step: it takes the quicker test, which does
// not say for how long (seenUntil below 0).
void ParticleWorld::See(ParticleSystem& s, const Frustum& view) {
    if (s.seenStamp == 0) {
        s.seenOut = !view.Overlaps(s.center, s.reach);
        s.seenUntil = -1;
    } else if (drift >= s.seenUntil) {
        const float out = view.Outside(s.center, s.reach);
        s.seenOut = out > 0;
        s.seenUntil = drift + double(std::abs(out)) - driftTolerance;
    }
    s.seenStamp = viewStamp;
}

uint32_t ParticleWorld::ParentVersion(const ParticleSystem& s) {
    const Transform* parent = s.frame->parent();
    return parent ? parent->Version() : 0;
}

const Frustum* ParticleWorld::View() {
    const Camera* eye = Camera::main(world);
    if (!eye) return nullptr;
    const Transform& t = *eye->transform();
    const Lens lens{eye,          t.position(),         t.rotation(),
                    eye->fieldOfView, eye->nearClipPlane, eye->farClipPlane,
                    float(screen.width()) / float(screen.height())};
    // A camera that only glided a little keeps the last view, widened by that much: a follow
    // camera moves every frame, and each new view would have every effect looked at again.
    Lens moved = lens;
    moved.position = lastLens.position;
    if (moved == lastLens && Math::SqrMagnitude(lens.position - lastLens.position) < viewSlack * viewSlack)
        return &frustum;
    // A view turned, widened or made by another camera counts as a glide farther than any
    // effect lies from a view's edge.
    drift += moved == lastLens ? double(std::sqrt(Math::SqrMagnitude(lens.position - lastLens.position))) : farGlide;
    lastLens = lens;
    frustum = eye->ViewFrustum(lens.aspect);
    for (Vector4& plane : frustum.planes) plane.w += viewSlack;  // the planes' normals are unit
    ++viewStamp;
    return &frustum;
}

namespace {

float Largest(const Vector3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

}  // namespace

// Where the emitter is, without working out placements that change every step. Under a parent
// that has not moved since the last look (so its placement is still worked out) the position is
// exact; under a parent that moves (a spark on a turning beacon), the ball is centred on the
// parent and grown by the emitter's distance from it.
void ParticleWorld::Locate(ParticleSystem& s) {
    const Transform& t = *s.frame;
    const Transform* parent = t.parent();
    const uint32_t parentVersion = parent ? parent->Version() : 0;
    float scale = Largest(t.localScale());
    s.slack = 0;
    if (!parent) {
        s.center = t.localPosition();
    } else if (parentVersion == s.parentVersion) {
        s.center = parent->TransformPoint(t.localPosition());
        scale *= Largest(parent->lossyScale());
    } else {
        const Transform* above = parent->parent();
        const float outer = above ? Largest(above->lossyScale()) : 1.0f;
        const float inner = Largest(parent->localScale()) * outer;
        s.center = above ? above->TransformPoint(parent->localPosition()) : parent->localPosition();
        s.slack = glm::length(t.localPosition()) * inner;
        scale *= inner;
        s.loose = {t.localPosition(), t.localScale(), parent->localPosition(), parent->localScale(),
                   above ? above->Version() : 0};
    }
    s.reachScale = std::max(1.0f, scale);
    s.frameVersion = t.Version();
    s.parentVersion = parentVersion;
    s.movedAt = clock;
    s.reach = Reach(s);
    s.seenStamp = 0;
}

// A loose ball holds while its parent goes on turning where it stands: only the versions move on.
bool ParticleWorld::StillLoose(ParticleSystem& s) {
    const Transform& t = *s.frame;
    const Transform* parent = t.parent();
    if (s.slack <= 0 || !parent || parent->Version() == s.parentVersion) return false;  // stopped: be exact
    const Transform* above = parent->parent();
    const ParticleSystem::LooseBall& ball = s.loose;
    if (ball.aboveVersion != (above ? above->Version() : 0) || ball.localPosition != t.localPosition() ||
        ball.localScale != t.localScale() || ball.parentPosition != parent->localPosition() ||
        ball.parentScale != parent->localScale())
        return false;
    s.frameVersion = t.Version();
    s.parentVersion = parent->Version();
    s.movedAt = clock;
    return true;
}

void ParticleWorld::Resize(ParticleSystem& s) {
    const float reach = Reach(s);
    if (reach == s.reach) return;
    s.reach = reach;
    s.seenStamp = 0;
}

// The farthest from the emitter a particle can show: it leaves the shape at top speed and falls
// for a whole lifetime, and is drawn its size across.
float ParticleWorld::Reach(const ParticleSystem& s) const {
    const float life = std::max({0.0f, s.startLifetime.x, s.startLifetime.y});
    const float speed = std::max(std::abs(s.startSpeed.x), std::abs(s.startSpeed.y));
    const float size = std::max(std::abs(s.startSize.x), std::abs(s.startSize.y));
    const float fall = 0.5f * glm::length(gravity) * std::abs(s.gravityModifier) * life * life;
    return (s.shapeRadius + speed * life + fall) * s.reachScale + size + s.slack + viewMargin;
}

// Particles left in the world stay within reach of the emitter only once it has stood still for
// a lifetime; a system in its own space carries its particles along.
bool ParticleWorld::Settled(const ParticleSystem& s) const {
    return s.simulationSpace == SimulationSpace::Local ||
           clock - s.movedAt >= double(std::max(s.startLifetime.x, s.startLifetime.y));
}

void ParticleWorld::Settle(ParticleSystem& system) {
    if (!system.culled) return;
    Wake(system);
    system.culled = false;
    system.swept = false;
    system.CatchUp(float(clock - system.culledSince), gravity, random);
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
