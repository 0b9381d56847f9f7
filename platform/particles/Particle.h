#pragma once
// One live particle, as the simulation keeps it and the renderer reads it.

#include "platform/base/Math.h"

enum class ParticleShape { Cone, Sphere };          // direction spread of new particles
enum class SimulationSpace { Local, World };        // where live particles move
constexpr ParticleShape FieldEnumLast(ParticleShape) { return ParticleShape::Sphere; }
constexpr SimulationSpace FieldEnumLast(SimulationSpace) { return SimulationSpace::World; }

struct Particle {
    Vector3 position{0};    // in the system's simulation space
    Vector3 velocity{0};    // units per second, same space
    Vector3 lastWorld{0};   // world position at the previous step: the start of its collision sweep
    Color color{1};
    float size = 1;
    float age = 0;          // seconds lived
    float lifetime = 1;     // seconds it may live
};
