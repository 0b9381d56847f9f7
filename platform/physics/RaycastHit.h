#pragma once
// What ray casts and sweeps answer, and the flags every query takes.

#include "platform/base/Math.h"

#include <cstdint>

class Collider;

namespace Physics {

inline constexpr uint32_t AllLayers = 0xFFFFFFFFu;

// The mask of one layer (0 to 31); none for a layer outside that range.
constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

}  // namespace Physics

// Whether a query finds trigger colliders.
enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    Collider* collider = nullptr;   // none when nothing was hit
    Vector3 point{0};               // on the collider's surface
    Vector3 normal{0};              // of that surface, facing the caster
    float distance = 0;             // from the start along the direction, to the centre of the cast shape
};
