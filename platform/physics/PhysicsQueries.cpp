// Queries: the broad-phase tree is walked by hand (a kept stack, nearer children first for rays)
// and every leaf it offers is decided by the exact shape tests.

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cmath>
#include <tuple>

namespace {

bool Overlaps(const Bounds& a, const Bounds& b) {
    return a.min.x <= b.max.x && a.min.y <= b.max.y && a.min.z <= b.max.z && b.min.x <= a.max.x &&
           b.min.y <= a.max.y && b.min.z <= a.max.z;
}

// A query box set up once for the tree walk, whose box tests are most of a query's cost: with
// SSE all three axes are compared at once, with the same answers as the comparisons one by one.
#if defined(__SSE__) && !defined(BT_USE_DOUBLE_PRECISION)
struct QueryBox {
    __m128 min, max;
    explicit QueryBox(const Bounds& b)
        : min(_mm_setr_ps(b.min.x, b.min.y, b.min.z, 0)), max(_mm_setr_ps(b.max.x, b.max.y, b.max.z, 0)) {}
};

inline bool NodeOverlaps(const btDbvtNode* node, const QueryBox& box) {
    const __m128 lo = _mm_loadu_ps(node->volume.Mins().m_floats);
    const __m128 hi = _mm_loadu_ps(node->volume.Maxs().m_floats);
    const __m128 in = _mm_and_ps(_mm_cmple_ps(lo, box.max), _mm_cmpge_ps(hi, box.min));
    return (_mm_movemask_ps(in) & 7) == 7;
}
#else
struct QueryBox {
    Bounds b;
    explicit QueryBox(const Bounds& box) : b(box) {}
};

inline bool NodeOverlaps(const btDbvtNode* node, const QueryBox& box) {
    const btScalar* lo = node->volume.Mins().m_floats;
    const btScalar* hi = node->volume.Maxs().m_floats;
    return lo[0] <= box.b.max.x && hi[0] >= box.b.min.x && lo[1] <= box.b.max.y && hi[1] >= box.b.min.y &&
           lo[2] <= box.b.max.z && hi[2] >= box.b.min.z;
}
#endif

// A ray prepared for slab tests against the tree's boxes, grown by the cast radius.
struct Slabs {
    float ox, oy, oz;   // origin
    float ix, iy, iz;   // 1 / direction, never infinite
    float grow;         // the cast radius
};

// Where the ray enters the node's box, or infinity when it misses it within limit.
inline float NodeEnter(const btDbvtNode* node, const Slabs& s, float limit) {
    const btScalar* lo = node->volume.Mins().m_floats;
    const btScalar* hi = node->volume.Maxs().m_floats;
    const float x1 = (lo[0] - s.grow - s.ox) * s.ix, x2 = (hi[0] + s.grow - s.ox) * s.ix;
    const float y1 = (lo[1] - s.grow - s.oy) * s.iy, y2 = (hi[1] + s.grow - s.oy) * s.iy;
    const float z1 = (lo[2] - s.grow - s.oz) * s.iz, z2 = (hi[2] + s.grow - s.oz) * s.iz;
    const float enter = std::max(std::max(std::min(x1, x2), std::min(y1, y2)), std::max(std::min(z1, z2), 0.0f));
    const float leave = std::min(std::min(std::max(x1, x2), std::max(y1, y2)), std::min(std::max(z1, z2), limit));
    return enter <= leave ? enter : std::numeric_limits<float>::infinity();
}

}  // namespace

// Children are tested before they are kept, and the walk goes straight on into one of them, so
// the kept stack only holds the other child where both overlap.
template <class Visit>
void PhysicsWorld::Collect(const Bounds& bounds, Visit&& visit) {
    const QueryBox box(bounds);
    const btDbvtNode* node = tree->m_root;
    if (!node || !NodeOverlaps(node, box)) return;
    size_t top = 0;
    while (true) {
        if (node->isinternal()) {
            const btDbvtNode* first = node->childs[0];
            const btDbvtNode* second = node->childs[1];
            const bool inFirst = NodeOverlaps(first, box), inSecond = NodeOverlaps(second, box);
            if (inFirst) {
                if (inSecond) {
                    if (top == stack.size()) stack.resize(2 * top + 64);
                    stack[top++] = second;
                }
                node = first;
                continue;
            }
            if (inSecond) {
                node = second;
                continue;
            }
        } else if (node->dataAsInt >= 0) {  // not an idle collider's leaf
            visit(node->dataAsInt);
        }
        if (top == 0) return;
        node = stack[--top];
    }
}

template <class Visit>
bool PhysicsWorld::CollectFew(const Bounds& box, uint32_t layerMask, Visit&& visit) {
    // Up to this many colliders are cheaper to test one by one than a walk of the tree.
    constexpr size_t FewColliders = 16;
    uint32_t layers = layerMask & occupiedLayers;
    size_t count = 0;
    for (uint32_t rest = layers; rest; rest &= rest - 1) count += layerMembers[std::countr_zero(rest)].size();
    if (count > FewColliders) return false;
    for (; layers; layers &= layers - 1)
        for (const int32_t slot : layerMembers[std::countr_zero(layers)])
            if (Overlaps(records[size_t(slot)].bounds, box)) visit(slot);
    return true;
}

void PhysicsWorld::CollectCandidates(const Record& r, float margin, bool bySerial) {
    candidates.clear();
    const Bounds box{r.bounds.min - Vector3(margin), r.bounds.max + Vector3(margin)};
    const int self = r.collider->slot;
    Collect(box, [&](int slot) {
        if (slot != self) candidates.push_back(slot);
    });
    // Pushes depend on the order they are made in; keep it independent of the tree's shape.
    if (bySerial) std::sort(candidates.begin(), candidates.end(), [&](int x, int y) {
        return records[size_t(x)].collider->serial < records[size_t(y)].collider->serial;
    });
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                                uint32_t layerMask, QueryTriggers triggers) {
    results.clear();
    if (!(radius >= 0)) return 0;
    Sync();
    found.clear();
    const Bounds box{center - Vector3(radius), center + Vector3(radius)};
    auto test = [&](int slot) {
        const Record& r = records[size_t(slot)];
        if (!(layerMask & Physics::LayerBit(r.layer))) return;
        if (triggers == QueryTriggers::Ignore && r.collider->isTrigger()) return;
        if (Shapes::OverlapsSphere(r.shape, center, radius)) found.emplace_back(r.collider->serial, r.collider);
    };
    if (!CollectFew(box, layerMask, test)) Collect(box, test);
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& entry : found) results.push_back(entry.second);
    return int(results.size());
}

float PhysicsWorld::LayerGap(const Vector3& center, float radius, uint32_t layerMask) {
    constexpr size_t FewColliders = 16;
    Sync();
    uint32_t layers = layerMask & occupiedLayers;
    size_t count = 0;
    for (uint32_t rest = layers; rest; rest &= rest - 1) count += layerMembers[std::countr_zero(rest)].size();
    if (count > FewColliders) return 0;
    float nearest = std::numeric_limits<float>::infinity();
    for (; layers; layers &= layers - 1)
        for (const int32_t slot : layerMembers[std::countr_zero(layers)]) {
            const Bounds& b = records[size_t(slot)].bounds;
            nearest = std::min(nearest, Math::Magnitude(glm::max(glm::max(b.min - center, center - b.max), Vector3(0))));
        }
    // Room for the rounding of positions a few thousand units out.
    const float rounding = 1e-3f + 1e-5f * (std::abs(center.x) + std::abs(center.y) + std::abs(center.z) + radius);
    return std::max(0.0f, nearest - radius - rounding);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> results;
    OverlapSphere(center, radius, results, layerMask, triggers);
    return results;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggers triggers) {
    hit = {};
    const float length = Math::Magnitude(direction);
    if (!(length > 1e-12f) || !(maxDistance >= 0)) return false;
    Sync();
    return CastTree(origin, direction / length, maxDistance, 0, layerMask, triggers, hit);
}

bool PhysicsWorld::Sweep(const Vector3& from, const Vector3& to, float radius, RaycastHit& hit, uint32_t layerMask,
                         QueryTriggers triggers) {
    hit = {};
    const float length = Math::Distance(from, to);
    if (!(length > 1e-12f) || !(radius >= 0)) return false;
    Sync();
    return CastTree(from, (to - from) / length, length, radius, layerMask, triggers, hit);
}

bool PhysicsWorld::CastTree(const Vector3& origin, const Vector3& direction, float maxDistance, float radius,
                            uint32_t layerMask, QueryTriggers triggers, RaycastHit& hit) {
    if (!tree->m_root) return false;
    auto inverse = [](float d) { return 1.0f / (std::abs(d) < 1e-30f ? std::copysign(1e-30f, d) : d); };
    const Slabs slabs{origin.x, origin.y, origin.z, inverse(direction.x), inverse(direction.y), inverse(direction.z),
                      radius};
    float best = maxDistance;
    uint64_t bestSerial = 0;
    const btDbvtNode* node = tree->m_root;
    float enter = NodeEnter(node, slabs, best);
    size_t top = 0;
    while (true) {
        if (enter <= best) {
            if (node->isinternal()) {
                const float near0 = NodeEnter(node->childs[0], slabs, best);
                const float near1 = NodeEnter(node->childs[1], slabs, best);
                // The nearer child is searched first, so it shortens the search of the other.
                const int first = near0 <= near1 ? 0 : 1;
                const float nearFirst = first == 0 ? near0 : near1, nearSecond = first == 0 ? near1 : near0;
                if (nearFirst <= best) {
                    if (nearSecond <= best) {
                        if (top == rayStack.size()) rayStack.resize(2 * top + 64);
                        rayStack[top++] = {node->childs[1 - first], nearSecond};
                    }
                    node = node->childs[first];
                    enter = nearFirst;
                    continue;
                }
            } else if (node->dataAsInt >= 0) {  // not an idle collider's leaf
                const Record& r = records[size_t(node->dataAsInt)];
                ShapeHit h;
                if ((layerMask & Physics::LayerBit(r.layer)) &&
                    !(triggers == QueryTriggers::Ignore && r.collider->isTrigger()) &&
                    Shapes::Cast(r.shape, origin, direction, best, radius, h) &&
                    !(hit.collider && h.distance == best && r.collider->serial > bestSerial)) {
                    best = h.distance;
                    bestSerial = r.collider->serial;
                    hit = {r.collider, h.point, h.normal, h.distance};
                }
            }
        }
        if (top == 0) break;
        std::tie(node, enter) = rayStack[--top];
    }
    return hit.collider != nullptr;
}
