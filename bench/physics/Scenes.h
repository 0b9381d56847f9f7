#pragma once
// The measured scenes: the same static colliders built once in our physics and once in Bullet's
// collision world, the queries asked of both, and an exact reference in double precision.

#include "platform/physics/All.h"
#include "platform/scene/All.h"

#include <btBulletCollisionCommon.h>

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <unordered_map>
#include <vector>

// One static collider: a sphere, a box or a capsule (upright before its rotation).
struct ShapeSpec {
    enum Kind { Sphere, Box, Capsule } kind;
    glm::dvec3 center;
    glm::dquat rotation;
    glm::dvec3 half;      // box
    double radius;        // sphere, capsule
    double height;        // capsule, caps included
};

struct SphereQuery {
    Vector3 center;
    float radius;
};

struct RayQuery {
    Vector3 origin;
    Vector3 direction;    // unit
    float length;
};

// The colliders and queries of one size; side grows with the count, so density stays the same.
struct Layout {
    std::vector<ShapeSpec> shapes;
    std::vector<SphereQuery> spheres;
    std::vector<RayQuery> rays;
    float side = 0;
    static Layout Make(int count, int queries, uint32_t seed, float probeRadius = 1.5f);
};

// What moves before each query: nothing, a transform without a collider (a tween, the camera),
// or one of the colliders (one of 100 that take turns, as characters do), back and forth by 5 cm.
enum class Motion { None, Other, Collider };

// Exact answers in double precision: index of every overlapped shape, the first ray hit.
namespace Reference {
double Distance(const ShapeSpec& shape, const glm::dvec3& point);  // < 0 inside
bool FirstHit(const std::vector<ShapeSpec>& shapes, const RayQuery& ray, int& index, double& distance);
}  // namespace Reference

struct OurScene {
    World world{{.echoLog = false}};
    PhysicsWorld& physics = world.Get<PhysicsWorld>();
    std::unordered_map<const Collider*, int> indexOf;
    std::vector<Collider*> colliders;   // by shape index
    Transform* other = nullptr;         // no collider
    int moves = 0;
    explicit OurScene(const Layout& layout);
    void Move(Motion motion);
};

struct BulletScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btSphereShape probeShape{1};
    btCollisionObject probe;
    int moves = 0;
    explicit BulletScene(const Layout& layout);
    ~BulletScene();
    void Move(Motion motion);           // the collider moves as ours does; nothing else exists here
};

// Query loops, each over every query of the layout; the sum of what they found keeps them honest.
// Results go into `found` (indices per query) when it is given.
int OverlapsOurs(OurScene& scene, const Layout& layout, Motion motion, std::vector<std::vector<int>>* found);
int OverlapsBullet(BulletScene& scene, const Layout& layout, Motion motion, std::vector<std::vector<int>>* found);
int RaysOurs(OurScene& scene, const Layout& layout, Motion motion, std::vector<std::pair<int, double>>* found);
int RaysBullet(BulletScene& scene, const Layout& layout, Motion motion, std::vector<std::pair<int, double>>* found);
// Before each query one collider is switched off and on again (a pooled object handed out again).
int TogglesOurs(OurScene& scene, const Layout& layout);

// The whole physics step: the static colliders of a layout, 50 characters walking among them.
struct StepScene {
    OurScene scene;
    explicit StepScene(const Layout& layout);
    void Frames(int count);   // one physics step per frame
};
