#pragma once
// The physics of one World (world.Get<PhysicsWorld>()), run in Phase::PhysicsStep after the
// components' FixedUpdate of each step:
// - moves bodies by their velocity, then pushes non-kinematic bodies out of the solid colliders
//   they overlap (sliding along them);
// - finds touching pairs, diffs them against the last step into begin and end notices, and
//   delivers those after the step: ends first, then begins, each in the order of the pairs'
//   colliders (by when they first entered the world); within a pair the older collider's side first.
// Queries can be made at any time and see every collider where it is at that moment.
//
// Which pairs touch:
// - contacts (OnCollisionEnter/Exit): two solid colliders, at least one on a non-kinematic body,
//   no further apart than contactOffset;
// - triggers (OnTriggerEnter/Exit): at least one trigger and at least one collider on a body
//   (kinematic or not), overlapping;
// - never two colliders of the same body, nor two colliders without a body, nor layers that the
//   collision matrix keeps apart.
// A notice goes to the enabled components of the collider's object and, when the body sits on
// another object, of the body's object; objects being destroyed or inactive get none.
// A pair whose collider is switched off or deactivated ends with a notice at the next step; a pair
// whose collider was destroyed ends without one.

#include "platform/physics/Collision.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Shapes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

struct btDbvt;
struct btDbvtNode;
class Collider;
class Rigidbody;

class PhysicsWorld final : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // Changes whenever a collider of one of the layers joins, leaves, moves or changes its shape or
    // trigger: a query restricted to those layers, asked again with the same arguments while the
    // stamp stands, gives the same answer, so a watcher far from what it looks for can skip it.
    uint64_t LayerStamp(uint32_t layerMask) {
        Sync();
        uint64_t sum = 0;  // counts only grow, so the sum changes when any of them does
        for (uint32_t rest = layerMask; rest; rest &= rest - 1) sum += layerStamps[std::countr_zero(rest)];
        return sum;
    }

    // How a layer's colliders have changed: the stamp above, the colliders that joined, and how
    // far their boxes have moved in all. A sphere that found none of them, and lies farther from
    // all of them (LayerGap) than they have moved since, with none joining, still finds none.
    struct LayerDrift {
        uint64_t stamp = ~0ull;
        uint64_t joins = 0;
        double travel = 0;
    };
    LayerDrift Drift(uint32_t layerMask) {
        Sync();
        LayerDrift drift{0, 0, 0};
        for (uint32_t rest = layerMask; rest; rest &= rest - 1) {
            const int layer = std::countr_zero(rest);
            drift.stamp += layerStamps[layer];
            drift.joins += layerJoins[layer];
            drift.travel += layerTravel[layer];
        }
        return drift;
    }
    // The room between the sphere and the nearest box of a collider of the layers (infinity when
    // they have none), less a little for rounding; 0 for layers of many colliders, where it is
    // not worth finding.
    float LayerGap(const Vector3& center, float radius, uint32_t layerMask);

    // Colliders overlapping the sphere (touching counts), in the order they first entered the world.
    // results is cleared first; returns how many. Allocates nothing once results has grown.
    int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                      uint32_t layerMask = Physics::AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = Physics::AllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);

    // The nearest collider along the ray within maxDistance (ties: the older collider). A collider
    // the ray starts inside or on (within float rounding) is not hit, so a ray from a character's
    // feet passes its own capsule; a triangle mesh has no inside and is hit on its far side.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(), uint32_t layerMask = Physics::AllLayers,
                 QueryTriggers triggers = QueryTriggers::Collide);

    // The first collider that a sphere of radius (0: a point) meets moving from `from` to `to`,
    // for particles and projectiles. Colliders the sphere already touches or overlaps at `from` are
    // passed through (for a triangle mesh: the triangles it touches); triggers are skipped unless
    // asked for.
    bool Sweep(const Vector3& from, const Vector3& to, float radius, RaycastHit& hit,
               uint32_t layerMask = Physics::AllLayers, QueryTriggers triggers = QueryTriggers::Ignore);

    // The layer collision matrix: contacts, triggers and push-out; queries follow only their mask.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    Vector3 gravity{0, -9.81f, 0};  // for bodies with useGravity
    float contactOffset = 0.01f;    // solid colliders this close count as touching
    int solverIterations = 6;       // push-out passes per step

    size_t ColliderCount() const { return activeCount; }   // colliders taking part now
    void Step(float dt);            // one physics step; the world runs it in Phase::PhysicsStep
    void Run(Phase phase) override;

private:
    friend class Collider;
    friend class Rigidbody;

    // One per collider that has been in this world. A collider switched off keeps its record and
    // its leaf in the tree (marked idle, so nothing finds it), so switching it on again makes and
    // frees nothing; the record goes when the collider is destroyed.
    struct Record {
        Collider* collider = nullptr;
        Transform* transform = nullptr;
        GameObject* object = nullptr;
        Rigidbody* body = nullptr;      // the body it moves with
        btDbvtNode* leaf = nullptr;
        int32_t watch = -1;             // its transform's entry in `watches` while active
        int32_t nextOnTransform = -1;   // the next active record on the same transform
        int32_t layerEntry = -1;        // its place in `layerMembers[layer]` while active
        int32_t layer = 0;              // its object's layer when last checked
        uint32_t version = 0;           // of the transform when the shape was read
        bool active = false;            // enabled and in an active object
        bool mobile = false;            // its transform has moved since it was first read
        bool pending = false;           // values changed: read again at the next sync
        bool warned = false;            // its bad mesh was logged
        WorldShape shape;               // points into the vectors below
        Bounds bounds;
        Bounds fat;                     // the box in the tree, with room to move for moving colliders
        std::vector<Vector3> verts, normals, edgeDirs;
        std::vector<float> offsets;

        Record() = default;
        Record(Record&&) = default;     // moving keeps the vectors' storage, so shape stays valid
        Record& operator=(Record&&) = default;
        Record(const Record&) = delete;
    };

    struct Body {
        Rigidbody* body = nullptr;
        std::vector<Collider*> colliders;         // by serial
        Vector3 push{0};                          // push-out of this step, not yet applied to the transform
        Vector3 reach{0};                         // push-out since `near` was gathered
        std::vector<std::pair<int, int>> near;    // (own slot, other slot) that may push it, by serials
        bool moved = false;                       // to be visited in the next push-out pass
    };

    struct Pair {
        uint64_t lo = 0, hi = 0;        // serials of the two colliders, lo < hi
        bool trigger = false;
        ObjectId loId, hiId;
        Vector3 normal{0};              // from the hi collider towards the lo one
        Vector3 pointOnHi{0}, pointOnLo{0};
        bool operator<(const Pair& o) const {
            return lo != o.lo ? lo < o.lo : hi != o.hi ? hi < o.hi : trigger < o.trigger;
        }
        bool SameAs(const Pair& o) const { return lo == o.lo && hi == o.hi && trigger == o.trigger; }
    };

    enum class NoticeKind : uint8_t { CollisionExit, TriggerExit, CollisionEnter, TriggerEnter };
    struct Notice {
        NoticeKind kind;
        Pair pair;
    };

    // A transform with active colliders, and the first of them; its index is the transform's tag
    // in `movedTags`.
    struct Watch {
        Transform* transform = nullptr;  // none: a free entry
        int32_t first = -1;
    };

    // Called by the components.
    void Add(Collider& collider);
    void Remove(Collider& collider);     // switched off: idle until added again
    void Forget(Collider& collider);     // destroyed
    void MarkChanged(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    Bounds BoundsOf(const Collider& collider);
    Rigidbody* AttachedBody(const Collider& collider);

    // Keeping records in step with the scene; a query when nothing changed pays only the look.
    void Sync() {
        if (!newBodies.empty() || !movedTags.empty() || !pendingList.empty() || insertedSinceRebuild > 64 ||
            GameObject::LayerChangeCount() != layerChangesSeen)
            SyncChanges();
    }
    void SyncChanges();
    void AttachNewBodies();
    void WatchTransform(int32_t slot);
    void UnwatchTransform(int32_t slot);
    void MoveRecord(size_t from, size_t to);
    void Refresh(Record& record, bool moved);
    void ReadShape(Record& record);
    void PlaceInTree(Record& record);
    void Translate(Record& record, const Vector3& offset);
    Rigidbody* FindBody(const Transform* transform) const;
    void Attach(Record& record, Rigidbody* body);
    Body* BodyOf(const Rigidbody* body);
    bool LayersCollide(const Record& a, const Record& b) const;
    void JoinLayer(int32_t slot);
    void LeaveLayer(int32_t slot);
    void CheckLayers();

    // Walks the tree: visit(slot) for every leaf whose box overlaps.
    template <class Visit> void Collect(const Bounds& box, Visit&& visit);
    // The same for the active colliders of the mask's layers, one by one, when they are few.
    template <class Visit> bool CollectFew(const Bounds& box, uint32_t layerMask, Visit&& visit);
    bool CastTree(const Vector3& origin, const Vector3& direction, float maxDistance, float radius, uint32_t layerMask,
                  QueryTriggers triggers, RaycastHit& hit);

    // The step.
    void Integrate(float dt);
    void Resolve();
    void FindPairs();
    void Deliver();
    void CollectCandidates(const Record& record, float margin, bool bySerial);
    void GatherNear(Body& body);

    World& world;
    std::unique_ptr<btDbvt> tree;
    std::vector<Record> records;                // dense; a collider knows its slot
    size_t activeCount = 0;
    std::vector<Collider*> pendingList;
    std::vector<Watch> watches;
    std::vector<int32_t> freeWatches;
    std::vector<int32_t> movedTags;             // tags of watched transforms moved since the last sync
    std::vector<Body> bodies;                   // by serial
    std::vector<Body> spareBodies;              // entries of bodies switched off, kept for their room
    std::vector<std::pair<const GameObject*, Rigidbody*>> bodyObjects;  // by object, for look-ups
    std::vector<Rigidbody*> newBodies;          // colliders below them to attach at the next sync
    uint64_t nextSerial = 1;
    uint32_t collides[32];                      // layer collision matrix, one mask per layer
    size_t insertedSinceRebuild = 0;
    // Active records by layer (slots, unordered), so a query for a rare layer (the hero, the police)
    // tests its few colliders instead of walking the tree over everything else around it.
    std::vector<int32_t> layerMembers[32];
    uint32_t occupiedLayers = 0;                // layers with members
    uint64_t layerStamps[32] = {};              // LayerStamp's counts, one a change of a member
    uint64_t layerJoins[32] = {};               // colliders that joined each layer
    double layerTravel[32] = {};                // how far its members' boxes moved, summed
    uint64_t layerChangesSeen = 0;              // GameObject::LayerChangeCount() when last checked

    // Scratch, kept to allocate nothing once warm.
    std::vector<const btDbvtNode*> stack;
    std::vector<const Transform*> subtree;
    std::vector<std::pair<const btDbvtNode*, float>> rayStack;
    std::vector<std::pair<uint64_t, Collider*>> found;
    std::vector<int> candidates;
    std::vector<Pair> previous, current;
    std::vector<Notice> notices, entering;
};
