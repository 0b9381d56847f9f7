// Registry of colliders and bodies, and keeping their records in step with the scene. The
// transforms of active colliders are watched: each sync reads again only the records of the
// transforms that moved since the last one and of the colliders whose values changed, so it costs
// what changed, not what exists. Every query and step starts with that.

#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int LocalSearchLevels = 4;  // how far up a short move starts looking for its new place in the tree
constexpr float MoveMargin = 0.2f;  // room to move in the tree for colliders of bodies and colliders seen moving

btDbvtVolume Volume(const Bounds& box) {
    return btDbvtVolume::FromMM(btVector3(box.min.x, box.min.y, box.min.z), btVector3(box.max.x, box.max.y, box.max.z));
}

// Equal faces count as inside, so a box contains itself. The inverted infinite box that Add()
// stores contains no real box, which forces the next placement.
bool Contains(const Bounds& outer, const Bounds& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
           outer.max.x >= inner.max.x && outer.max.y >= inner.max.y && outer.max.z >= inner.max.z;
}

// Boxes that only touch count as overlapping. An inverted infinite box overlaps nothing, so a leaf
// coming back from idle searches from the root.
bool Overlaps(const Bounds& a, const Bounds& b) {
    return a.min.x <= b.max.x && a.min.y <= b.max.y && a.min.z <= b.max.z && b.min.x <= a.max.x &&
           b.min.y <= a.max.y && b.min.z <= a.max.z;
}

float MaxOf(const Vector3& v) { return std::max(v.x, std::max(v.y, v.z)); }

}  // namespace

PhysicsWorld::PhysicsWorld(World& w) : world(w), tree(std::make_unique<btDbvt>()) {
    // All bits set: every layer starts out colliding with every other and with itself.
    std::fill(std::begin(collides), std::end(collides), ~0u);
    // The two walk stacks are written by index, so they are given a size here; the lists below are
    // filled by push_back and only need room.
    stack.resize(128);
    rayStack.resize(128);
    found.reserve(64);
    candidates.reserve(64);
    previous.reserve(64);
    current.reserve(64);
    notices.reserve(32);
    entering.reserve(32);
    world.RunIn(Phase::PhysicsStep, this, SystemOrder::physics);
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders still here belong to objects that outlive the world's teardown order; cut them loose.
    for (Watch& w : watches)
        if (w.transform) w.transform->Watch(nullptr, -1);
    for (Record& r : records) {
        r.collider->physics = nullptr;
        r.collider->slot = -1;
    }
    for (Body& b : bodies) b.body->physics = nullptr;
}

void PhysicsWorld::Run(Phase phase) {
    if (phase == Phase::PhysicsStep) Step(world.time.fixedDeltaTime());
}

// ---- registry

void PhysicsWorld::Add(Collider& collider) {
    // An active collider is left alone. One that is registered but idle skips the block that makes
    // a record and takes up its old slot and leaf again.
    if (collider.physics && records[size_t(collider.slot)].active) return;
    // Zero means not numbered yet. The number survives Remove() and Forget(), so a collider that
    // comes back keeps its place in every order sorted by serial.
    if (!collider.serial) collider.serial = nextSerial++;
    if (!collider.physics) {
        collider.physics = this;
        collider.slot = int32_t(records.size());
        Record& fresh = records.emplace_back();
        fresh.collider = &collider;
        fresh.transform = collider.transform();
        fresh.object = collider.gameObject();
        ++insertedSinceRebuild;
    }
    Record& r = records[size_t(collider.slot)];
    r.active = true;
    ++activeCount;
    WatchTransform(collider.slot);
    JoinLayer(collider.slot);
    Attach(r, FindBody(r.transform));
    // Must follow Attach(), which overwrites the fat box. Being inverted, this one fails the
    // containment test in PlaceInTree(), so even an old leaf at an unchanged place gets its slot
    // number written again.
    r.fat = {Vector3(std::numeric_limits<float>::infinity()), Vector3(-std::numeric_limits<float>::infinity())};
    r.pending = true;  // read at the next sync, which places its leaf
    pendingList.push_back(&collider);
}

// Switches the collider off but keeps its slot and record for a later Add(); only Forget() gives
// them up. A second call finds the record inactive and does nothing.
void PhysicsWorld::Remove(Collider& collider) {
    Record& r = records[size_t(collider.slot)];
    if (!r.active) return;
    r.active = false;
    --activeCount;
    if (r.leaf) r.leaf->dataAsInt = -1;  // idle where it stands; queries pass it by
    UnwatchTransform(collider.slot);
    LeaveLayer(collider.slot);
    Attach(r, nullptr);
    // Left in the list, the collider would be refreshed while idle or, after Forget(), would index
    // the records with slot -1.
    if (r.pending) pendingList.erase(std::find(pendingList.begin(), pendingList.end(), &collider));
    r.pending = false;
}

// Remove() comes first because leaving the watch chain and the layer list needs the slot. The last
// record then fills the gap: forgetting slot 2 of 6 moves slot 5 into 2, so slot numbers must not
// be held across this call. The last slot itself is simply popped.
void PhysicsWorld::Forget(Collider& collider) {
    Remove(collider);
    const size_t slot = size_t(collider.slot);
    if (records[slot].leaf) tree->remove(records[slot].leaf);
    if (slot + 1 != records.size()) MoveRecord(records.size() - 1, slot);
    records.pop_back();
    collider.physics = nullptr;
    collider.slot = -1;
}

// The record in slot `from` takes slot `to`; whatever pointed at `from` points at `to`.
void PhysicsWorld::MoveRecord(size_t from, size_t to) {
    // The shape points into the record's own vertex and plane lists. Moving hands over their
    // buffers and keeps those pointers good; a copy would leave them aimed at the old record.
    records[to] = std::move(records[from]);
    Record& r = records[to];
    r.collider->slot = int32_t(to);
    // An idle leaf is not given the new number here; PlaceInTree() writes it when the collider
    // comes back.
    if (r.leaf && r.active) r.leaf->dataAsInt = int(to);
    if (r.layerEntry >= 0) layerMembers[r.layer][size_t(r.layerEntry)] = int32_t(to);
    if (r.watch < 0) return;
    // The chain has no back links, so the link that names `from` is searched for from the head.
    // With 7, 9, 2 in the chain, moving 9 to 4 gives 7, 4, 2. The search stops before it would
    // read the emptied record.
    int32_t* link = &watches[size_t(r.watch)].first;
    while (*link != int32_t(from)) link = &records[size_t(*link)].nextOnTransform;
    *link = int32_t(to);
}

void PhysicsWorld::WatchTransform(int32_t slot) {
    Record& r = records[size_t(slot)];
    // A transform watched by another system (a sleeping particle effect's) is taken over.
    int32_t tag = r.transform->WatchedBy(&movedTags) ? r.transform->WatchTag() : -1;
    if (tag < 0) {
        if (freeWatches.empty()) {
            tag = int32_t(watches.size());
            watches.emplace_back();
            // Room for every watch to be free at once, so that letting one go never allocates.
            freeWatches.reserve(watches.capacity());
        } else {
            tag = freeWatches.back();
            freeWatches.pop_back();
        }
        watches[size_t(tag)].transform = r.transform;
        r.transform->Watch(&movedTags, tag);
    }
    Watch& w = watches[size_t(tag)];
    r.watch = tag;
    r.nextOnTransform = w.first;
    w.first = slot;
}

// Rewrites whichever link names the slot, the head or another record's: 5, 3, 8 without 3 becomes
// 5, 8. When the chain runs empty, the transform is released and its tag can be given to another.
void PhysicsWorld::UnwatchTransform(int32_t slot) {
    Record& r = records[size_t(slot)];
    Watch& w = watches[size_t(r.watch)];
    int32_t* link = &w.first;
    while (*link != slot) link = &records[size_t(*link)].nextOnTransform;
    *link = r.nextOnTransform;
    if (w.first < 0) {
        w.transform->Watch(nullptr, -1);
        w.transform = nullptr;
        freeWatches.push_back(r.watch);  // a tag of it still in `movedTags` finds no transform
    }
    r.watch = -1;
    r.nextOnTransform = -1;
}

void PhysicsWorld::JoinLayer(int32_t slot) {
    Record& r = records[size_t(slot)];
    r.layer = r.object->layer();
    std::vector<int32_t>& members = layerMembers[r.layer];
    r.layerEntry = int32_t(members.size());
    members.push_back(slot);
    ++layerStamps[r.layer];
    ++layerJoins[r.layer];
    occupiedLayers |= Physics::LayerBit(r.layer);
}

void PhysicsWorld::LeaveLayer(int32_t slot) {
    Record& r = records[size_t(slot)];
    std::vector<int32_t>& members = layerMembers[r.layer];
    const int32_t last = members.back();
    members[size_t(r.layerEntry)] = last;
    records[size_t(last)].layerEntry = r.layerEntry;
    members.pop_back();
    ++layerStamps[r.layer];
    if (members.empty()) occupiedLayers &= ~Physics::LayerBit(r.layer);
    r.layerEntry = -1;
}

// Some object changed its layer since the last look: move the records whose layer differs.
void PhysicsWorld::CheckLayers() {
    layerChangesSeen = GameObject::LayerChangeCount();
    for (size_t slot = 0; slot < records.size(); ++slot) {
        const Record& r = records[slot];
        // Idle records are in no layer list; JoinLayer() reads their current layer when they come
        // back.
        if (!r.active || r.layer == r.object->layer()) continue;
        LeaveLayer(int32_t(slot));
        JoinLayer(int32_t(slot));
    }
}

// The pending flag mirrors membership in the list, so several changes between two syncs cost one
// reading of the shape.
void PhysicsWorld::MarkChanged(Collider& collider) {
    Record& r = records[size_t(collider.slot)];
    if (r.pending || !r.active) return;  // an idle record is read again when it comes back
    r.pending = true;
    pendingList.push_back(&collider);
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.physics) return;
    if (!body.serial) body.serial = nextSerial++;
    body.physics = this;
    // Entries of bodies switched off are kept with their lists' room, so switching on makes nothing.
    Body entry;
    if (spareBodies.empty()) {
        entry.near.reserve(32);
    } else {
        entry = std::move(spareBodies.back());
        spareBodies.pop_back();
    }
    entry.body = &body;
    // Sorted by serial: BodyOf() searches by it, and the step handles bodies in this order however
    // they were switched on and off. Inserting shifts the entries, so a Body pointer must not be
    // kept across adding or removing a body.
    bodies.insert(std::upper_bound(bodies.begin(), bodies.end(), body.serial,
                                   [](uint64_t s, const Body& b) { return s < b.body->serial; }),
                  std::move(entry));
    const GameObject* object = body.gameObject();
    // A second list sorted by object address lets FindBody() look up each ancestor by binary
    // search.
    bodyObjects.insert(std::upper_bound(bodyObjects.begin(), bodyObjects.end(), object,
                                        [](const GameObject* o, const auto& e) { return o < e.first; }),
                       {object, &body});
    // The colliders are not claimed here; AttachNewBodies() does that at the next sync or when an
    // attached body is asked for.
    newBodies.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    // Looked up before body.physics is cleared, since BodyOf() finds nothing for a body without a
    // world.
    Body* entry = BodyOf(&body);
    spareBodies.push_back(std::move(*entry));
    bodies.erase(bodies.begin() + (entry - bodies.data()));
    bodyObjects.erase(std::find_if(bodyObjects.begin(), bodyObjects.end(), [&](const auto& e) { return e.second == &body; }));
    // A body removed before any sync would otherwise be visited by AttachNewBodies() later.
    if (auto fresh = std::find(newBodies.begin(), newBodies.end(), &body); fresh != newBodies.end()) newBodies.erase(fresh);
    body.physics = nullptr;
    // Its colliders move with the next body up, if any.
    Body& gone = spareBodies.back();
    for (Collider* c : gone.colliders) {
        Record& r = records[size_t(c->slot)];
        // The old entry has already left the list, so the link is cut by hand. If no ancestor has
        // a body, Attach() sees null on both sides and returns at once; that is why the fat box is
        // reset here and the leaf placed below.
        r.body = nullptr;
        r.fat = {};
        Attach(r, FindBody(r.transform));
        if (r.leaf && r.active) PlaceInTree(r);
    }
    gone.body = nullptr;
    gone.colliders.clear();
    gone.near.clear();
    gone.push = gone.reach = Vector3(0);
    gone.moved = false;
}

// Starts at the transform's own object and climbs, so the nearest body wins: with bodies on a
// parent and a grandparent, the parent's is returned. The result is null when no ancestor has one.
Rigidbody* PhysicsWorld::FindBody(const Transform* t) const {
    if (bodyObjects.empty()) return nullptr;
    for (; t; t = t->parent()) {
        const GameObject* object = t->gameObject();
        auto it = std::lower_bound(bodyObjects.begin(), bodyObjects.end(), object,
                                   [](const auto& e, const GameObject* o) { return e.first < o; });
        if (it != bodyObjects.end() && it->first == object) return it->second;
    }
    return nullptr;
}

// Returns null for a null body or one without a world, which lets callers pass a record's body
// unchecked.
PhysicsWorld::Body* PhysicsWorld::BodyOf(const Rigidbody* body) {
    if (!body || !body->physics) return nullptr;
    auto it = std::lower_bound(bodies.begin(), bodies.end(), body->serial,
                               [](const Body& b, uint64_t s) { return b.body->serial < s; });
    return it != bodies.end() && it->body == body ? &*it : nullptr;
}

// Keeps both sides of the link in agreement, the record's body and that body's collider list,
// which stays sorted by serial. Null detaches. A record without a leaf is only linked; its first
// Refresh() places it.
void PhysicsWorld::Attach(Record& r, Rigidbody* body) {
    if (r.body == body) return;
    if (Body* old = BodyOf(r.body)) old->colliders.erase(std::find(old->colliders.begin(), old->colliders.end(), r.collider));
    r.body = body;
    if (Body* now = BodyOf(body)) {
        auto& list = now->colliders;
        list.insert(std::upper_bound(list.begin(), list.end(), r.collider->serial,
                                     [](uint64_t s, const Collider* c) { return s < c->serial; }),
                    r.collider);
    }
    r.fat = {};  // the margin in the tree depends on the body
    if (r.leaf) PlaceInTree(r);
}

// Looking from one side is enough, because IgnoreLayerCollision() writes both halves of the table.
bool PhysicsWorld::LayersCollide(const Record& a, const Record& b) const {
    return collides[a.object->layer()] & Physics::LayerBit(b.object->layer());
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        world.log.Error("layer collision " + std::to_string(layer1) + "/" + std::to_string(layer2) +
                        ": layers run from 0 to 31; nothing changed");
        return;
    }
    if (ignore) {
        // Ignoring 3 and 5 clears the bit for 5 in row 3 and the bit for 3 in row 5, so the order
        // in which a pair is asked about never matters.
        collides[layer1] &= ~Physics::LayerBit(layer2);
        collides[layer2] &= ~Physics::LayerBit(layer1);
    } else {
        collides[layer1] |= Physics::LayerBit(layer2);
        collides[layer2] |= Physics::LayerBit(layer1);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    // Layers out of range are reported as not ignored, without a log entry.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !(collides[layer1] & Physics::LayerBit(layer2));
}

// ---- keeping in step

// A new body takes the colliders on its object and below it: only that subtree can have changed.
void PhysicsWorld::AttachNewBodies() {
    for (size_t i = 0; i < newBodies.size(); ++i) {
        subtree.clear();
        subtree.push_back(newBodies[i]->transform());
        while (!subtree.empty()) {
            const Transform* t = subtree.back();
            subtree.pop_back();
            for (const Transform* child : t->Children()) subtree.push_back(child);
            // Only transforms with active colliders carry a tag. The body is looked up from the
            // transform rather than taken from the list, because another body further down may be
            // nearer to the collider.
            if (const int32_t tag = t->WatchTag(); tag >= 0)
                for (int32_t slot = watches[size_t(tag)].first; slot >= 0; slot = records[size_t(slot)].nextOnTransform)
                    Attach(records[size_t(slot)], FindBody(t));
        }
    }
    newBodies.clear();
}

// Settles newly added bodies first, so the answer is right even before the next sync. An idle
// collider has no attached body.
Rigidbody* PhysicsWorld::AttachedBody(const Collider& collider) {
    if (!newBodies.empty()) AttachNewBodies();
    const Record& r = records[size_t(collider.slot)];
    return r.active ? r.body : nullptr;
}

void PhysicsWorld::SyncChanges() {
    // Bodies are settled before shapes are read, since a record's body decides the margin its leaf
    // gets.
    if (!newBodies.empty()) AttachNewBodies();
    if (GameObject::LayerChangeCount() != layerChangesSeen) CheckLayers();
    for (size_t i = 0; i < movedTags.size(); ++i) {
        const Watch& w = watches[size_t(movedTags[i])];
        if (!w.transform) continue;
        const Transform& t = *w.transform;
        t.localToWorldMatrix();  // read: arms it for its next change
        for (int32_t slot = w.first; slot >= 0; slot = records[size_t(slot)].nextOnTransform) {
            Record& r = records[size_t(slot)];
            // Equal versions mean the record is already up to date, as after Integrate() or
            // Resolve() moved the body and noted the new version themselves.
            if (r.version != t.Version()) Refresh(r, true);
        }
    }
    movedTags.clear();
    for (Collider* c : pendingList) {
        Record& r = records[size_t(c->slot)];
        r.pending = false;
        Refresh(r, false);
    }
    pendingList.clear();
    // Many colliders placed one by one leave a poor tree; build it afresh once.
    if (insertedSinceRebuild > 64 && insertedSinceRebuild * 2 > records.size()) {
        // With 150 records, 80 insertions trigger this; with 1000 records, 80 do not. The rebuild
        // replaces the inner nodes and reuses the leaves, so the leaf pointers in the records stay
        // good.
        insertedSinceRebuild = 0;
        tree->optimizeTopDown();
    }
}

void PhysicsWorld::Refresh(Record& r, bool moved) {
    r.version = r.transform->Version();
    if (moved) {
        Attach(r, FindBody(r.transform));  // it may have a new parent
        r.mobile = true;                   // what moved once moves again: give it room in the tree
    }
    ReadShape(r);
    const Bounds before = r.bounds;
    r.bounds = Shapes::BoundsOf(r.shape);
    ++layerStamps[r.layer];
    // A point's distance to the box changes by no more than the corners moved along each axis.
    const Vector3 shift = glm::max(glm::abs(r.bounds.min - before.min), glm::abs(r.bounds.max - before.max));
    layerTravel[r.layer] += double(Math::Magnitude(shift));
    PlaceInTree(r);
}

void PhysicsWorld::PlaceInTree(Record& r) {
    // Small moves end here. A body's collider spanning 0 to 1 gets a leaf from -0.2 to 1.2:
    // shifted by 0.15 it still fits, while shifted by 0.3 it reaches 1.3 and the leaf is moved to
    // span 0.1 to 1.5.
    if (r.leaf && Contains(r.fat, r.bounds)) return;
    const Bounds before = r.fat;
    const float margin = r.body || r.mobile ? MoveMargin : 0.0f;
    r.fat = {r.bounds.min - Vector3(margin), r.bounds.max + Vector3(margin)};
    btDbvtVolume volume = Volume(r.fat);
    if (r.leaf) {
        // Moves the leaf within the tree, making and freeing nothing. A short move searches for its
        // new place from a few levels above the old one; a long one from the root.
        tree->m_lkhd = Overlaps(before, r.fat) ? LocalSearchLevels : -1;
        tree->update(r.leaf, volume);
    } else {
        r.leaf = tree->insert(volume, nullptr);
    }
    r.leaf->dataAsInt = r.collider->slot;
}

void PhysicsWorld::Translate(Record& r, const Vector3& offset) {
    WorldShape& s = r.shape;
    s.center += offset;
    s.a += offset;
    s.b += offset;
    for (Vector3& v : r.verts) v += offset;
    for (size_t f = 0; f < r.offsets.size(); ++f) r.offsets[f] += glm::dot(r.normals[f], offset);
    r.bounds.min += offset;
    r.bounds.max += offset;
    ++layerStamps[r.layer];
    layerTravel[r.layer] += double(Math::Magnitude(offset));
    PlaceInTree(r);
}

namespace {

// A box-shaped hull whose edges stay square in the world (no shear) is a box: its tests are the
// same answers for a fraction of the work.
bool ReadAsBox(const Matrix4& m, const ConvexHull& hull, WorldShape& s) {
    if (!hull.parallelepiped) return false;
    // The first corner is the shared one and the other three are its neighbours, so the three
    // differences are the box's edges in the world.
    const Vector3 origin = Vector3(m * Vector4(hull.vertices[hull.corner[0]], 1));
    Vector3 edge[3];
    float length[3];
    for (int i = 0; i < 3; ++i) {
        edge[i] = Vector3(m * Vector4(hull.vertices[hull.corner[i + 1]], 1)) - origin;
        length[i] = Math::Magnitude(edge[i]);
        // Every refusal comes before the shape is written to, so the caller can go on with the
        // general hull.
        if (length[i] < 1e-6f) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        // Dividing by both lengths would give the cosine of the angle, so the tolerance does not
        // depend on the size of the box.
        if (std::abs(glm::dot(edge[i], edge[j])) > 1e-5f * length[i] * length[j]) return false;
    }
    s.kind = ShapeKind::Box;
    s.center = origin + (edge[0] + edge[1] + edge[2]) * 0.5f;
    s.a = s.b = s.center;
    for (int i = 0; i < 3; ++i) {
        s.axes[i] = edge[i] / length[i];
        s.half[i] = length[i] * 0.5f;
    }
    // A mirroring scale leaves the axes left-handed. Reversing one describes the same box and
    // makes them a proper rotation again.
    if (glm::dot(glm::cross(s.axes[0], s.axes[1]), s.axes[2]) < 0) s.axes[2] = -s.axes[2];
    return true;
}

}  // namespace

void PhysicsWorld::ReadShape(Record& r) {
    const Collider& c = *r.collider;
    const Transform& t = *r.transform;
    const Matrix4& m = t.localToWorldMatrix();
    auto turn = [&] { return glm::mat3_cast(t.rotation()); };  // its columns are the turned axes; spheres need none
    const Vector3 scale = glm::abs(t.lossyScale());
    WorldShape& s = r.shape;
    // Clears the pointers and flags of the previous reading, while the record's lists keep their
    // memory for the next one.
    s = WorldShape{};
    s.center = Vector3(m * Vector4(c.center(), 1));
    s.a = s.b = s.center;
    switch (c.Kind()) {
    case ShapeKind::Sphere:
        s.kind = ShapeKind::Sphere;
        // A sphere stays a sphere under uneven scale by taking the largest: radius 0.5 at scale
        // (1, 3, 2) becomes 1.5.
        s.radius = static_cast<const SphereCollider&>(c).radius() * MaxOf(scale);
        return;
    case ShapeKind::Box: {
        s.kind = ShapeKind::Box;
        const glm::mat3 axes = turn();
        for (int i = 0; i < 3; ++i) s.axes[i] = axes[i];
        s.half = static_cast<const BoxCollider&>(c).size() * scale * 0.5f;
        return;
    }
    case ShapeKind::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(c);
        const int k = capsule.direction();
        // The two axes across the capsule, found by wrapping around: for direction 1 they are 2
        // and 0.
        const float radial = std::max(scale[(k + 1) % 3], scale[(k + 2) % 3]);
        s.kind = ShapeKind::Capsule;
        s.radius = capsule.radius() * radial;
        // Half the full height, caps included, and never less than the radius. Height 2 with
        // radius 0.5 puts the segment's ends 0.5 from the center; height 0.5 puts both on the
        // center, which leaves a sphere.
        const float half = std::max(capsule.height() * scale[k] * 0.5f, s.radius);
        const Vector3 axis = turn()[k];
        s.a = s.center - axis * (half - s.radius);
        s.b = s.center + axis * (half - s.radius);
        return;
    }
    case ShapeKind::Convex:
    case ShapeKind::Mesh: break;
    }
    const auto& meshCollider = static_cast<const MeshCollider&>(c);
    // The shape borrows triangles and hull from the mesh, which the collider keeps alive, so it
    // must be read again once the mesh is replaced.
    const CollisionMesh* mesh = meshCollider.sharedMesh().get();
    if (!mesh || mesh->triangles().empty()) {
        if (!r.warned) world.log.Warning("mesh collider of '" + r.object->name + "' has no triangles; it touches nothing");
        // One flag serves all three warnings below and above, so a record logs at most one of
        // them.
        r.warned = true;
        s.kind = ShapeKind::Mesh;
        s.empty = true;
        return;
    }
    if (mesh->droppedTriangles() && !r.warned) {
        world.log.Warning("mesh collider of '" + r.object->name + "': " + std::to_string(mesh->droppedTriangles()) +
                          " triangles point past its " + std::to_string(mesh->vertices().size()) +
                          " vertices and were dropped");
        r.warned = true;
    }
    const ConvexHull* hull = meshCollider.convex() ? &mesh->Hull() : nullptr;
    if (hull && !hull->valid()) {
        if (!r.warned) world.log.Warning("mesh collider of '" + r.object->name + "' is flat and has no convex hull; its triangles are used");
        r.warned = true;
        hull = nullptr;
    }
    // A box is tested without vertices or planes, so those lists are emptied and Translate() has
    // nothing more to move.
    if (hull && ReadAsBox(m, *hull, s)) {
        r.verts.clear();
        r.normals.clear();
        r.offsets.clear();
        return;
    }
    const std::vector<Vector3>& local = hull ? hull->vertices : mesh->vertices();
    r.verts.resize(local.size());
    for (size_t i = 0; i < local.size(); ++i) r.verts[i] = Vector3(m * Vector4(local[i], 1));
    // Taken after the resize, which may have moved the buffer.
    s.verts = r.verts.data();
    s.vertCount = uint32_t(r.verts.size());
    if (hull) {
        // The list holds one entry more than there are faces: 7 entries stand for 6 faces.
        const size_t faces = hull->faceFirst.size() - 1;
        r.normals.resize(faces);
        r.offsets.resize(faces);
        // The average of the vertices lies within the hull, which gives every face normal a side
        // to point away from.
        Vector3 middle(0);
        for (const Vector3& v : r.verts) middle += v;
        middle /= float(r.verts.size());
        bool flat = false;
        for (size_t f = 0; f < faces; ++f) {
            // One triangle is enough to give the plane of its whole face.
            const uint32_t* tri = &hull->triangles[3 * hull->faceFirst[f]];
            const Vector3& v0 = r.verts[tri[0]];
            Vector3 n = glm::cross(r.verts[tri[1]] - v0, r.verts[tri[2]] - v0);
            const float length = Math::Magnitude(n);
            if (length < 1e-12f) {
                flat = true;
                break;
            }
            n /= length;
            if (glm::dot(n, v0 - middle) < 0) n = -n;  // a mirroring scale turns the windings
            r.normals[f] = n;
            r.offsets[f] = glm::dot(n, v0);
        }
        // Edges are stored as pairs of vertex indices; the differences are taken from the world
        // vertices and left unnormalized.
        r.edgeDirs.resize(hull->edgeDirections.size() / 2);
        for (size_t e = 0; e < r.edgeDirs.size(); ++e)
            r.edgeDirs[e] = r.verts[hull->edgeDirections[2 * e + 1]] - r.verts[hull->edgeDirections[2 * e]];
        s.tris = hull->triangles.data();
        s.triCount = uint32_t(hull->triangles.size() / 3);
        if (!flat) {
            s.kind = ShapeKind::Convex;
            s.hull = hull;
            s.normals = r.normals.data();
            s.offsets = r.offsets.data();
            s.edgeDirs = r.edgeDirs.data();
            return;
        }
        s.kind = ShapeKind::Mesh;  // scaled flat: its triangles still answer
        // The loop stopped partway, so the planes are incomplete. The shape was given no pointer
        // to them.
        r.normals.clear();
        r.offsets.clear();
        return;
    }
    r.normals.clear();
    r.offsets.clear();
    s.kind = ShapeKind::Mesh;
    s.tris = mesh->triangles().data();
    s.triCount = uint32_t(mesh->triangles().size() / 3);
}

// Syncs first, so moves and changes made since the last step are included. The box returned is the
// tight one, without the tree's margin; an idle collider gets a default box.
Bounds PhysicsWorld::BoundsOf(const Collider& collider) {
    Sync();
    const Record& r = records[size_t(collider.slot)];
    return r.active ? r.bounds : Bounds{};
}
