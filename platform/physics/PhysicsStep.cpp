// One physics step: move bodies, push them out of what they overlap, find the touching pairs and
// report the pairs that began or ended since the last step.

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace {

constexpr float Slop = 1e-5f;        // overlap left alone: pushing it out would only jitter
constexpr float NearMargin = 0.1f;   // how far a body may be pushed in one step before it looks around again

Vector3 Free(const Vector3& v, int constraints) {
    return {constraints & RigidbodyConstraints::FreezePositionX ? 0.0f : v.x,
            constraints & RigidbodyConstraints::FreezePositionY ? 0.0f : v.y,
            constraints & RigidbodyConstraints::FreezePositionZ ? 0.0f : v.z};
}

// The push along the free axes only: against a slanted surface it falls short rather than
// overshoot, and the next passes close the rest. None when those axes hardly reach along the
// normal (a floor under a body held in height).
Vector3 FreePush(const Vector3& normal, float depth, int constraints) {
    const Vector3 free = Free(normal, constraints);
    if (glm::dot(free, normal) < 0.05f) return Vector3(0);
    return free * depth;
}

void DropInward(Vector3& velocity, const Vector3& normal) {
    const float into = glm::dot(velocity, normal);
    if (into < 0) velocity -= normal * into;
}

}  // namespace

void PhysicsWorld::Step(float dt) {
    Sync();
    Integrate(dt);
    Resolve();
    FindPairs();
    Deliver();
}

void PhysicsWorld::Integrate(float dt) {
    for (Body& b : bodies) {
        Rigidbody& body = *b.body;
        if (body.isKinematic) continue;
        if (body.useGravity) body.velocity += gravity * dt;
        const Vector3 move = Free(body.velocity * dt, body.constraints);
        if (move == Vector3(0)) continue;
        Transform* t = body.transform();
        t->SetPosition(t->position() + move);
        for (Collider* c : b.colliders) Refresh(records[size_t(c->slot)], false);
    }
}

void PhysicsWorld::GatherNear(Body& b) {
    b.near.clear();
    b.reach = Vector3(0);
    for (Collider* c : b.colliders) {
        if (c->isTrigger()) continue;
        const int self = c->slot;
        CollectCandidates(records[size_t(self)], NearMargin, true);
        for (int slot : candidates) {
            const Record& r = records[size_t(self)];
            const Record& o = records[size_t(slot)];
            if (o.body == b.body || o.collider->isTrigger() || !LayersCollide(r, o)) continue;
            b.near.emplace_back(self, slot);
        }
    }
}

void PhysicsWorld::Resolve() {
    // The first pass visits every body and notes what lies near it; later passes only revisit
    // bodies that moved, against what they noted, until nothing moves.
    for (Body& b : bodies) {
        b.moved = !b.body->isKinematic;
        if (b.moved) GatherNear(b);
    }
    for (int pass = 0; pass < solverIterations; ++pass) {
        bool pushed = false;
        for (Body& b : bodies) {
            if (!b.moved) continue;
            b.moved = false;
            Rigidbody& body = *b.body;
            if (std::abs(b.reach.x) > NearMargin || std::abs(b.reach.y) > NearMargin || std::abs(b.reach.z) > NearMargin)
                GatherNear(b);
            for (const auto& [self, slot] : b.near) {
                Record& r = records[size_t(self)];
                Record& o = records[size_t(slot)];
                Contact contact;
                if (!Shapes::Touch(r.shape, o.shape, 0, contact) || contact.depth <= Slop) continue;
                Body* other = o.body && !o.body->isKinematic ? BodyOf(o.body) : nullptr;
                const float share = other ? 0.5f : 1.0f;
                const Vector3 push = FreePush(contact.normal, contact.depth * share, body.constraints);
                if (push != Vector3(0)) {
                    for (Collider* own : b.colliders) Translate(records[size_t(own->slot)], push);
                    b.push += push;
                    b.reach += push;
                    b.moved = pushed = true;
                    DropInward(body.velocity, contact.normal);
                }
                if (other) {
                    const Vector3 back = FreePush(-contact.normal, contact.depth * share, other->body->constraints);
                    if (back != Vector3(0)) {
                        for (Collider* own : other->colliders) Translate(records[size_t(own->slot)], back);
                        other->push += back;
                        other->reach += back;
                        other->moved = pushed = true;
                        DropInward(other->body->velocity, -contact.normal);
                    }
                }
            }
        }
        if (!pushed) break;
    }
    for (Body& b : bodies) {
        if (b.push == Vector3(0)) continue;
        Transform* t = b.body->transform();
        t->SetPosition(t->position() + b.push);
        b.push = Vector3(0);
        // The records were moved along already; only the versions are new.
        for (Collider* c : b.colliders) {
            Record& r = records[size_t(c->slot)];
            r.version = r.transform->Version();
        }
    }
}

void PhysicsWorld::FindPairs() {
    current.clear();
    for (Body& b : bodies) {
        Rigidbody& body = *b.body;
        for (Collider* c : b.colliders) {
            const size_t self = size_t(c->slot);
            CollectCandidates(records[self], contactOffset, false);  // the pairs get sorted
            for (int slot : candidates) {
                const Record& r = records[self];
                const Record& o = records[size_t(slot)];
                if (&o == &r || o.body == &body) continue;
                const bool trigger = c->isTrigger() || o.collider->isTrigger();
                if (!trigger && body.isKinematic && !(o.body && !o.body->isKinematic)) continue;
                if (!LayersCollide(r, o)) continue;
                Contact contact;
                if (!Shapes::Touch(r.shape, o.shape, trigger ? 0 : contactOffset, contact)) continue;
                if (trigger && contact.depth < 0) continue;
                Pair p;
                p.trigger = trigger;
                const Vector3 onSelf = contact.point - contact.normal * contact.depth;
                if (c->serial < o.collider->serial) {
                    p = {c->serial, o.collider->serial, trigger, c->Id(), o.collider->Id(), contact.normal,
                         contact.point, onSelf};
                } else {
                    p = {o.collider->serial, c->serial, trigger, o.collider->Id(), c->Id(), -contact.normal, onSelf,
                         contact.point};
                }
                current.push_back(p);
            }
        }
    }
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end(), [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
                  current.end());

    // Both lists are sorted: one merge tells the pairs that ended, began and went on.
    notices.clear();
    entering.clear();
    auto ended = [&](const Pair& p) {
        if (!Object::Resolve(p.loId) || !Object::Resolve(p.hiId)) return;  // destroyed: nothing to name
        notices.push_back({p.trigger ? NoticeKind::TriggerExit : NoticeKind::CollisionExit, p});
    };
    auto began = [&](const Pair& p) {
        entering.push_back({p.trigger ? NoticeKind::TriggerEnter : NoticeKind::CollisionEnter, p});
    };
    size_t i = 0, j = 0;
    while (i < previous.size() && j < current.size()) {
        if (previous[i] < current[j]) ended(previous[i++]);
        else if (current[j] < previous[i]) began(current[j++]);
        else ++i, ++j;
    }
    while (i < previous.size()) ended(previous[i++]);
    while (j < current.size()) began(current[j++]);
    notices.insert(notices.end(), entering.begin(), entering.end());
    std::swap(previous, current);
}

namespace {

void Tell(GameObject* object, const Collision& collision, Collider* other, bool enter, bool trigger) {
    if (object->IsDoomed() || !object->activeInHierarchy()) return;
    // By index: a handler may add components to this object.
    for (size_t k = 0; k < object->Components().size(); ++k) {
        Component* c = object->Components()[k].get();
        if (!c->isActiveAndEnabled()) continue;
        if (trigger) enter ? c->OnTriggerEnter(other) : c->OnTriggerExit(other);
        else enter ? c->OnCollisionEnter(collision) : c->OnCollisionExit(collision);
    }
}

void TellSide(Collider* self, Collider* other, const Collision& collision, bool enter, bool trigger) {
    GameObject* object = self->gameObject();
    Tell(object, collision, other, enter, trigger);
    if (Rigidbody* body = self->attachedRigidbody(); body && body->gameObject() != object)
        Tell(body->gameObject(), collision, other, enter, trigger);
}

}  // namespace

void PhysicsWorld::Deliver() {
    // Handlers may query, move, switch and spawn; they cannot delete (destruction waits for the
    // end of the frame), so resolving the ids again only guards the contract.
    for (size_t i = 0; i < notices.size(); ++i) {
        const Notice n = notices[i];
        auto* lo = static_cast<Collider*>(Object::Resolve(n.pair.loId));
        auto* hi = static_cast<Collider*>(Object::Resolve(n.pair.hiId));
        if (!lo || !hi) continue;
        const bool enter = n.kind == NoticeKind::CollisionEnter || n.kind == NoticeKind::TriggerEnter;
        const bool trigger = n.kind == NoticeKind::TriggerEnter || n.kind == NoticeKind::TriggerExit;
        const Collision toLo{hi, hi->gameObject(), hi->attachedRigidbody(), lo, n.pair.pointOnHi, n.pair.normal};
        TellSide(lo, hi, toLo, enter, trigger);
        const Collision toHi{lo, lo->gameObject(), lo->attachedRigidbody(), hi, n.pair.pointOnLo, -n.pair.normal};
        TellSide(hi, lo, toHi, enter, trigger);
    }
    notices.clear();
}
