#pragma once
// A particle emitter on a scene object. It advances in game time, one physics step at a time
// (ParticleWorld), so a frozen game freezes its effects. Particles that report collisions are
// swept each step from where they were to where they are, against solid colliders of
// collisionMask; a hit costs the particle collisionLifetimeLoss of its lifetime (a survivor
// bounces) and tells the owner object's enabled components through OnParticleCollision, at most
// once per object hit and step, after every system has stepped.
//
// Switching the object off stops and clears the system; switching it on replays it when
// playOnAwake is set, so pooled effects start over on every reuse.
//
// A looping system that does not collide is not stepped while the main camera cannot see where
// its particles can reach; it keeps the particles it had until it comes into view, and then
// catches up at once: the living move along their paths, and the particles born over the last
// lifetime appear where they would be by now. Stop, Clear and Emit catch it up first.

#include "platform/particles/Particle.h"
#include "platform/scene/All.h"

#include <algorithm>
#include <vector>

class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    void Play(bool withChildren = true);                      // from the start, if not emitting already
    void Stop(bool withChildren = true, bool clear = false);  // emission ends; live particles run out
    void Clear(bool withChildren = true);                     // removes live particles
    void Emit(int count);                                     // extra particles now, playing or not
    bool IsAlive(bool withChildren = true) const;             // emitting or any particle living
    // Room for as many particles as its rate and bursts keep alive at once (within maxParticles),
    // so that playing never grows the list. Copies make it as they are made, a loaded scene for
    // the effects it built; a system enabled without it makes it then.
    void MakeRoom();
    std::unique_ptr<Component> Clone() const override;

    bool isEmitting() const { return emitting; }
    float time() const { return playTime; }                   // seconds into the current loop
    int particleCount() const { return int(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    Vector3 WorldPosition(const Particle& p) const;

    // Main.
    float duration = 5;                     // seconds of one loop of emission
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0;                   // seconds from Play to the first emission
    Vector2 startLifetime{5, 5};            // seconds, drawn from [x, y]
    Vector2 startSpeed{5, 5};               // units per second, drawn from [x, y]
    Vector2 startSize{1, 1};                // drawn from [x, y]
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0;              // times the world's gravity
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    // Emission.
    float rateOverTime = 10;                // particles per second while emitting
    std::vector<float> burstTimes;          // seconds into each loop
    std::vector<int> burstCounts;           // particles of the burst at the same index
    // Shape: new particles leave a disc (cone) or ball (sphere) of shapeRadius around the object.
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;                  // cone half-angle in degrees about the local +z
    float shapeRadius = 0;
    // Collision.
    bool collides = false;
    int collisionMask = -1;                 // layers the particles hit
    float collisionRadius = 0;              // 0 sweeps a segment, else a sphere of this radius
    float collisionLifetimeLoss = 1;        // share of the lifetime lost per hit; 1 kills
    float collisionBounce = 1;              // speed kept by a survivor bouncing off

    FIELDS(ParticleSystem, duration, looping, playOnAwake, startDelay, startLifetime, startSpeed, startSize,
           startColor, gravityModifier, simulationSpace, maxParticles, rateOverTime, burstTimes, burstCounts,
           shape, shapeAngle, shapeRadius, collides, collisionMask, collisionRadius, collisionLifetimeLoss,
           collisionBounce)
    RANGES(ParticleSystem, {"duration", FieldRange::Above(0)}, {"maxParticles", FieldRange::AtLeast(0)},
           {"rateOverTime", FieldRange::AtLeast(0)}, {"burstCounts", FieldRange::AtLeast(0)},
           {"shapeRadius", FieldRange::AtLeast(0)}, {"collisionRadius", FieldRange::AtLeast(0)},
           {"collisionLifetimeLoss", FieldRange::Between(0, 1)})

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ParticleWorld;

    // Where the emission of a run of the timeline puts its particles: all new at its end (a step),
    // or each as old as the time since its birth (a catch-up).
    struct Births {
        Random& random;
        Vector3 pull;                       // acceleration in the simulation space
        bool spread;
    };

    void Advance(float dt, const Vector3& gravity, Random& random);   // one step of game time
    void CatchUp(float span, const Vector3& gravity, Random& random); // `span` seconds at once
    void Move(float span, const Vector3& pull);                       // ages, moves, removes the dead
    Vector3 Pull(const Vector3& gravity) const;
    void RunTimeline(float span, const Births& births);
    void SkipTimeline(float span);
    void RunEmission(float from, float to, float ageAtFrom, const Births& births);
    void RunBursts(float from, float to, float ageAtFrom, const Births& births);
    // `count` new particles (within maxParticles): the k-th (from 1) as old as ageOf(k).
    template <class AgeOf>
    void EmitMany(const Births& births, int count, AgeOf ageOf);
    float MaxLifetime() const { return std::max(startLifetime.x, startLifetime.y); }
    void PlaySelf();
    void StopSelf(bool clear);
    void Settle();                          // catches up if out of view
    bool AliveSelf() const { return emitting || !particles.empty(); }

    std::vector<Particle> particles;
    float playTime = 0;                     // seconds into the current loop
    float delayLeft = 0;
    float rateCarry = 0;                    // fraction of a particle owed by the rate
    bool emitting = false;
    int simIndex = -1;                      // slot in ParticleWorld's list while enabled

    // Visibility, kept by ParticleWorld.
    const Transform* frame = nullptr;       // the object's transform, while enabled
    bool culled = false;                    // out of view and not stepped since culledSince
    bool swept = false;                     // its particles' lastWorld are where they are now
    uint32_t frameVersion = ~0u;            // of the transform when center and reachScale were read
    uint32_t parentVersion = ~0u;           // of its parent then
    Vector3 center{0};                      // the emitter's world position, give or take slack
    float slack = 0;                        // how far from center the emitter may be
    float reachScale = 1;                   // the largest scale of the transform, at least 1
    float reach = 0;                        // how far from center its particles can show
    uint32_t seenStamp = 0;                 // the view seenOut was found in; 0 none
    bool seenOut = false;                   // the ball was outside that view
    double seenUntil = -1;                  // the view's drift up to which seenOut holds; below 0 unknown
    double movedAt = 0;                     // the world's particle clock when the emitter last moved
    double culledSince = 0;                 // that clock when it was last stepped, while culled
    // What a loose ball (slack) was worked out from: while only the parent turns, it holds.
    struct LooseBall {
        Vector3 localPosition{0}, localScale{0}, parentPosition{0}, parentScale{0};
        uint32_t aboveVersion = ~0u;
    } loose;
};
