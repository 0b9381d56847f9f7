/*
 * Builds repeatable random layouts of spheres, boxes and capsules, loads the same layout into the
 * project's physics and into Bullet, and puts the same sphere and ray queries to both. Reference
 * answers them in double precision from the shapes' formulas, and the layout index of a shape ties
 * all three sets of answers together. The query loops call Move before each query, so the cost of
 * a moved collider is part of the measure, and they record answers only when given a list.
 * StepScene adds pads and a walking crowd to an OurScene to time whole steps.
 */
#include "bench/physics/Scenes.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr double Pi = 3.14159265358979323846;

Vector3 ToFloat(const glm::dvec3& v) { return Vector3(v); }
btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }

}  // namespace

// One generator feeds the shapes, then the spheres, then the rays, so the same arguments give the
// same layout in a given build. An extra draw anywhere changes all that follow.
Layout Layout::Make(int count, int queries, uint32_t seed, float probeRadius) {
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    Layout layout;
    // The side grows with the square root of the count, which keeps the density at one shape per 9
    // square units: 100 shapes get a side of 30, 10000 a side of 300.
    layout.side = float(std::sqrt(double(count)) * 3.0);
    const double side = layout.side;
    for (int i = 0; i < count; ++i) {
        ShapeSpec s{};
        s.kind = ShapeSpec::Kind(i % 3);
        s.center = {uniform(0, side), uniform(0, 2), uniform(0, side)};
        s.rotation = glm::dquat(1, 0, 0, 0);
        switch (s.kind) {
        case ShapeSpec::Sphere: s.radius = uniform(0.3, 1.0); break;
        case ShapeSpec::Box:
            s.half = {uniform(0.25, 1.0), uniform(0.25, 1.0), uniform(0.25, 1.0)};
            // The right factor acts first: a tilt of up to 0.35 radians, about 20 degrees, then a
            // turn about the vertical.
            s.rotation = glm::angleAxis(uniform(0, 2 * Pi), glm::dvec3(0, 1, 0)) *
                         glm::angleAxis(uniform(-0.35, 0.35), glm::dvec3(1, 0, 0));
            break;
        case ShapeSpec::Capsule:
            s.radius = uniform(0.2, 0.6);
            // The height includes both caps, so it must be at least twice the radius. A radius of
            // 0.4 and a draw of 1.0 give 1.8.
            s.height = 2 * s.radius + uniform(0.5, 2.0);
            s.rotation = glm::angleAxis(uniform(0, 2 * Pi), glm::dvec3(0, 1, 0));
            // Capsule indices are three apart, so odd and even alternate and every second capsule
            // lies down.
            if (i % 2) s.rotation = s.rotation * glm::angleAxis(Pi / 2, glm::dvec3(1, 0, 0));  // lying
            break;
        }
        layout.shapes.push_back(s);
    }
    for (int i = 0; i < queries; ++i)
        layout.spheres.push_back({Vector3(uniform(0, side), uniform(0.5, 1.5), uniform(0, side)), probeRadius});
    while (int(layout.rays.size()) < queries) {
        const glm::dvec3 origin{uniform(0, side), uniform(0.5, 1.5), uniform(0, side)};
        bool inside = false;
        for (const ShapeSpec& s : layout.shapes) inside = inside || Reference::Distance(s, origin) < 0.01;
        // Entry expects a ray to start outside the shapes, so an origin inside one, or within 0.01
        // of it, is drawn again. The loop therefore counts accepted rays, not tries.
        if (inside) continue;
        // The pitch stays within about 10 degrees, so over its length of 10 a ray climbs or drops
        // at most about 1.7 and keeps near the shapes.
        const double yaw = uniform(0, 2 * Pi), pitch = uniform(-0.17, 0.17);
        const glm::dvec3 dir{std::cos(pitch) * std::cos(yaw), std::sin(pitch), std::cos(pitch) * std::sin(yaw)};
        layout.rays.push_back({ToFloat(origin), Math::Normalized(ToFloat(dir)), 10});
    }
    return layout;
}

// ---- exact reference

namespace Reference {

// Signed distance to the surface, negative inside. The point is brought into the shape's own
// frame; for a unit quaternion the conjugate is the inverse.
double Distance(const ShapeSpec& s, const glm::dvec3& point) {
    const glm::dvec3 p = glm::conjugate(s.rotation) * (point - s.center);
    switch (s.kind) {
    case ShapeSpec::Sphere: return glm::length(p) - s.radius;
    case ShapeSpec::Capsule: {
        // Half the straight part: height 1.8 and radius 0.4 give 0.5. Clamping the point's height
        // to it finds the nearest point of the axis.
        const double core = s.height / 2 - s.radius;
        return glm::length(p - glm::dvec3(0, std::clamp(p.y, -core, core), 0)) - s.radius;
    }
    case ShapeSpec::Box: {
        // How far the point lies beyond the faces on each axis. Outside, the positive parts form
        // the distance; inside, the largest value is the nearest face. For half sides of 1, the
        // point (0.5, 0, 0) gives (-0.5, -1, -1) and so -0.5.
        const glm::dvec3 q = glm::abs(p) - s.half;
        return glm::length(glm::max(q, glm::dvec3(0))) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0);
    }
    }
    return 0;
}

namespace {

// Solves for the nearer crossing. The direction must have unit length, since the quadratic's
// leading factor is taken as 1. From (0, 0, -3) along +z to a unit sphere at the origin: b = -3, k
// = 8, disc = 1, t = 2.
bool SphereEntry(const glm::dvec3& o, const glm::dvec3& d, const glm::dvec3& c, double r, double& t) {
    const glm::dvec3 m = o - c;
    const double b = glm::dot(m, d), k = glm::dot(m, m) - r * r;
    const double disc = b * b - k;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    // Negative when the sphere is behind or the origin is inside it. The value is written even
    // then, so callers may use it only after true.
    return t >= 0;
}

// Takes the ray into the shape's frame. Rotation keeps lengths, so t found there is also the
// distance in the world.
bool Entry(const ShapeSpec& s, const glm::dvec3& origin, const glm::dvec3& direction, double& t) {
    const glm::dquat inverse = glm::conjugate(s.rotation);
    const glm::dvec3 o = inverse * (origin - s.center), d = inverse * direction;
    switch (s.kind) {
    case ShapeSpec::Sphere: return SphereEntry(o, d, {0, 0, 0}, s.radius, t);
    case ShapeSpec::Box: {
        // The ray is in the box while it is between the faces on all three axes, so it enters at
        // the latest near crossing and leaves at the earliest far one.
        double enter = -1e300, leave = 1e300;
        for (int i = 0; i < 3; ++i) {
            // Parallel to this pair of faces: the ray is either outside them for its whole length
            // or not limited by them, and the division below must be skipped.
            if (std::abs(d[i]) < 1e-300) {
                if (std::abs(o[i]) > s.half[i]) return false;
                continue;
            }
            double t1 = (-s.half[i] - o[i]) / d[i], t2 = (s.half[i] - o[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            enter = std::max(enter, t1);
            leave = std::min(leave, t2);
        }
        if (enter > leave || enter < 0) return false;
        t = enter;
        return true;
    }
    case ShapeSpec::Capsule: {
        const double core = s.height / 2 - s.radius;
        bool found = false;
        double best = 1e300, c;
        // Squared length of the direction across the axis. Near zero the ray runs along the
        // capsule and can only enter through an end sphere.
        const double a = d.x * d.x + d.z * d.z;
        if (a > 1e-18) {
            const double b = 2 * (o.x * d.x + o.z * d.z), k = o.x * o.x + o.z * o.z - s.radius * s.radius;
            const double disc = b * b - 4 * a * k;
            if (disc >= 0) {
                c = (-b - std::sqrt(disc)) / (2 * a);
                // The root is for an endless cylinder, so it counts only on the straight part;
                // past that the end spheres decide.
                const double y = o.y + c * d.y;
                if (c >= 0 && y >= -core && y <= core) best = c, found = true;
            }
        }
        for (double end : {-core, core})
            if (SphereEntry(o, d, {0, end, 0}, s.radius, c) && c < best) best = c, found = true;
        t = best;
        return found;
    }
    }
    return false;
}

}  // namespace

bool FirstHit(const std::vector<ShapeSpec>& shapes, const RayQuery& ray, int& index, double& distance) {
    index = -1;
    distance = ray.length;
    const glm::dvec3 o(ray.origin), d = glm::normalize(glm::dvec3(ray.direction));
    for (size_t i = 0; i < shapes.size(); ++i) {
        double t;
        // The distance is both the reach and the best so far: hits at 6 and then 4 take it from 10
        // to 6 to 4. An equal distance goes to the later shape.
        if (Entry(shapes[i], o, d, t) && t <= distance) {
            distance = t;
            index = int(i);
        }
    }
    return index >= 0;
}

}  // namespace Reference

// ---- the two worlds

OurScene::OurScene(const Layout& layout) {
    for (size_t i = 0; i < layout.shapes.size(); ++i) {
        const ShapeSpec& s = layout.shapes[i];
        GameObject* go = world.CreateGameObject("shape");
        go->transform()->SetPosition(ToFloat(s.center));
        go->transform()->SetRotation(Quaternion(s.rotation));
        Collider* collider = nullptr;
        switch (s.kind) {
        case ShapeSpec::Sphere: {
            auto* c = go->AddComponent<SphereCollider>();
            c->SetRadius(float(s.radius));
            collider = c;
            break;
        }
        case ShapeSpec::Box: {
            auto* c = go->AddComponent<BoxCollider>();
            // SetSize takes full sides where the layout holds halves; btBoxShape takes the halves.
            c->SetSize(ToFloat(s.half * 2.0));
            collider = c;
            break;
        }
        case ShapeSpec::Capsule: {
            auto* c = go->AddComponent<CapsuleCollider>();
            c->SetRadius(float(s.radius));
            c->SetHeight(float(s.height));
            collider = c;
            break;
        }
        }
        // Turns the colliders found by a query back into layout indices, as the user index does
        // for Bullet.
        indexOf[collider] = int(i);
        colliders.push_back(collider);
    }
    other = world.CreateGameObject("other")->transform();
    std::vector<Collider*> warm;
    physics.OverlapSphere({0, 0, 0}, 1, warm);  // reads every collider and builds the tree
}

namespace {

// The first 100 colliders are the ones that move, as a scene's characters and props do: each in
// turn goes 5 cm aside and back with the next move, so nothing drifts.
constexpr size_t Movers = 100;
Vector3 Swing(int moves) { return Vector3(moves % 2 ? 0.05f : -0.05f, 0, 0); }
// Two moves in a row share a collider: 1 and 2 take the first, 3 and 4 the second, and with 100
// movers 201 is back at the first. The count is a divisor, so a layout needs at least one shape.
size_t Mover(int moves, size_t count) { return size_t((moves - 1) / 2) % std::min(count, Movers); }

}  // namespace

void OurScene::Move(Motion motion) {
    ++moves;
    if (motion == Motion::Other) other->SetPosition(Swing(moves));
    if (motion == Motion::Collider) {
        Transform* t = colliders[Mover(moves, colliders.size())]->transform();
        t->SetPosition(t->position() + Swing(moves));
    }
}

void BulletScene::Move(Motion motion) {
    if (motion != Motion::Collider) return;
    ++moves;
    btCollisionObject* object = objects[Mover(moves, objects.size())].get();
    object->getWorldTransform().setOrigin(object->getWorldTransform().getOrigin() + ToBullet(Swing(moves)));
    // The transform was changed directly, so the broadphase must be told, or queries would look
    // for the collider at its old bounds.
    world.updateSingleAabb(object);
}

BulletScene::BulletScene(const Layout& layout) {
    for (size_t i = 0; i < layout.shapes.size(); ++i) {
        const ShapeSpec& s = layout.shapes[i];
        std::unique_ptr<btCollisionShape> shape;
        switch (s.kind) {
        case ShapeSpec::Sphere: shape = std::make_unique<btSphereShape>(btScalar(s.radius)); break;
        case ShapeSpec::Box: shape = std::make_unique<btBoxShape>(ToBullet(ToFloat(s.half))); break;
        case ShapeSpec::Capsule:
            // Bullet's capsule height runs between the cap centres, so 1.8 with radius 0.4 becomes
            // 1.0.
            shape = std::make_unique<btCapsuleShape>(btScalar(s.radius), btScalar(s.height - 2 * s.radius));
            break;
        }
        auto object = std::make_unique<btCollisionObject>();
        const Quaternion q(s.rotation);
        object->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(ToFloat(s.center))));
        object->setCollisionShape(shape.get());
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        object->setUserIndex(int(i));
        // Static objects are masked from each other, which spares the detection passes below any
        // pairs among them.
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        // Bullet holds plain pointers to the shape and the object, so these lists must own them
        // while the world uses them. Moving a unique_ptr does not change the address.
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(object));
    }
    probe.setCollisionShape(&probeShape);
    for (int i = 0; i < 4; ++i) world.performDiscreteCollisionDetection();  // lets the broadphase settle its trees
}

BulletScene::~BulletScene() {
    for (auto& object : objects) world.removeCollisionObject(object.get());
}

// ---- query loops

namespace {

struct BulletOverlap final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    int hits[256];
    int count = 0;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (cp.getDistance() > 0) return 0;  // it also reports points just apart
        // The probe may be reported on either side of the pair.
        const btCollisionObject* other = a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        const int index = other->getUserIndex();
        // One pair can yield several contact points, so a collider already listed is not counted
        // again.
        for (int i = 0; i < count; ++i)
            if (hits[i] == index) return 0;
        if (count < 256) hits[count++] = index;
        return 0;
    }
};

}  // namespace

int OverlapsOurs(OurScene& scene, const Layout& layout, Motion motion, std::vector<std::vector<int>>* found) {
    // Static, so the capacity reached in one call serves the next and a warm run need not grow it.
    static std::vector<Collider*> results;
    int total = 0;
    for (const SphereQuery& q : layout.spheres) {
        scene.Move(motion);
        total += scene.physics.OverlapSphere(q.center, q.radius, results);
        if (found) {
            found->emplace_back();
            for (Collider* c : results) found->back().push_back(scene.indexOf.at(c));
        }
    }
    return total;
}

int OverlapsBullet(BulletScene& scene, const Layout& layout, Motion motion, std::vector<std::vector<int>>* found) {
    int total = 0;
    BulletOverlap callback;
    callback.probe = &scene.probe;
    for (const SphereQuery& q : layout.spheres) {
        scene.Move(motion);
        scene.probeShape.setUnscaledRadius(q.radius);
        scene.probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(q.center)));
        // One callback serves all queries; resetting the count also empties the list that repeats
        // are checked against.
        callback.count = 0;
        scene.world.contactTest(&scene.probe, callback);
        total += callback.count;
        if (found) found->emplace_back(callback.hits, callback.hits + callback.count);
    }
    return total;
}

int RaysOurs(OurScene& scene, const Layout& layout, Motion motion, std::vector<std::pair<int, double>>* found) {
    int total = 0;
    for (const RayQuery& r : layout.rays) {
        scene.Move(motion);
        RaycastHit hit;
        const bool any = scene.physics.Raycast(r.origin, r.direction, hit, r.length);
        total += any;
        if (found) found->emplace_back(any ? scene.indexOf.at(hit.collider) : -1, any ? hit.distance : r.length);
    }
    return total;
}

int RaysBullet(BulletScene& scene, const Layout& layout, Motion motion, std::vector<std::pair<int, double>>* found) {
    int total = 0;
    for (const RayQuery& r : layout.rays) {
        scene.Move(motion);
        const btVector3 from = ToBullet(r.origin), to = ToBullet(r.origin + r.direction * r.length);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        scene.world.rayTest(from, to, callback);
        const bool any = callback.hasHit();
        total += any;
        // The hit fraction runs from 0 to 1 along the segment, so 0.25 on a ray of 10 is 2.5.
        if (found)
            found->emplace_back(any ? callback.m_collisionObject->getUserIndex() : -1,
                                any ? callback.m_closestHitFraction * r.length : r.length);
    }
    return total;
}

int TogglesOurs(OurScene& scene, const Layout& layout) {
    static std::vector<Collider*> results;
    scene.world.Step(0);  // an end of frame, where the world tidies its list of live components
    int total = 0;
    for (const SphereQuery& q : layout.spheres) {
        Collider* c = scene.colliders[size_t(++scene.moves) % scene.colliders.size()];
        // The collider is on again before the query, so the answer is that of the full set.
        c->SetEnabled(false);
        c->SetEnabled(true);
        total += scene.physics.OverlapSphere(q.center, q.radius, results);
    }
    return total;
}

// ---- the whole step

namespace {

// Walks on a fixed heading, turning at the field's edges and at random; half of the crowd moves
// its transform as the hero does, the other half sets its body's velocity.
class Wanderer : public ComponentOf<Wanderer> {
public:
    // StepScene fills in these fields after adding the component. Turn draws from the seed, so
    // different seeds send the characters different ways.
    float side = 0;
    bool byVelocity = false;
    uint32_t seed = 1;
    int touches = 0;

    void OnCollisionEnter(const Collision&) override { ++touches; }
    void OnTriggerEnter(Collider*) override { ++touches; }

protected:
    void Start() override {
        // Looked up once, so the Rigidbody must be there before Start; StepScene adds it first.
        body = GetComponent<Rigidbody>();
        Turn();
    }
    void FixedUpdate() override {
        if (++steps % 50 == 0) Turn();
        const Vector3 p = transform()->position();
        // Flips only a heading that still points outward. Without that test a character past the
        // edge would turn round on every step and stay there.
        if ((p.x < 0 && heading.x < 0) || (p.x > side && heading.x > 0)) heading.x = -heading.x;
        if ((p.z < 0 && heading.z < 0) || (p.z > side && heading.z > 0)) heading.z = -heading.z;
        // Both halves walk at 3 units a second; for the transform that is 0.06 a step.
        if (byVelocity) body->velocity = heading * 3.0f;
        else transform()->SetPosition(p + heading * (3.0f * 0.02f));
    }

private:
    void Turn() {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits of the state, which a float holds exactly, become a fraction below 1
        // of a full turn in radians.
        const float angle = float(seed >> 8) / float(1u << 24) * 6.2831853f;
        heading = {std::cos(angle), 0, std::sin(angle)};
    }
    Rigidbody* body = nullptr;
    Vector3 heading{1, 0, 0};
    int steps = 0;
};

}  // namespace

StepScene::StepScene(const Layout& layout) : scene(layout) {
    std::mt19937 rng(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int i = 0; i < 20; ++i) {  // pads the crowd walks over
        GameObject* pad = scene.world.CreateGameObject("pad");
        pad->transform()->SetPosition({uniform(0, layout.side), 0.1f, uniform(0, layout.side)});
        auto* box = pad->AddComponent<BoxCollider>();
        box->SetSize({3, 0.2f, 3});
        box->SetTrigger(true);
    }
    for (int i = 0; i < 50; ++i) {
        GameObject* character = scene.world.CreateGameObject("character");
        // A centre at 1 and a height of 1.8 put the feet at 0.1, inside the pads' 0 to 0.2, so
        // walking over a pad touches its trigger.
        character->transform()->SetPosition({uniform(0, layout.side), 1, uniform(0, layout.side)});
        auto* capsule = character->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(1.8f);
        auto* body = character->AddComponent<Rigidbody>();
        // No floor is added to this scene, so the height is held by the constraint.
        body->constraints = RigidbodyConstraints::FreezePositionY;
        auto* wanderer = character->AddComponent<Wanderer>();
        wanderer->side = layout.side;
        wanderer->byVelocity = i % 2;
        wanderer->seed = uint32_t(i + 1);
    }
}

void StepScene::Frames(int count) {
    for (int i = 0; i < count; ++i) scene.world.Step(0.02);
}
