/*
 * Lets a test lay out a scene in a few calls, run it in steps of 0.02 s and compare the outcome as
 * lists of strings. Listen ties a NoticeLog to the fixture's own list, so notices from different
 * objects keep their relative order; Walker supplies motion during the same steps. Scenes are
 * placed first and listeners added before the step whose notices matter.
 */
#pragma once
// A world with physics and helpers that place colliders, for the physics tests.

#include "platform/physics/All.h"
#include "platform/scene/All.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Writes every physics notice its object receives into a shared list: "label.Enter(other)".
class NoticeLog : public ComponentOf<NoticeLog> {
public:
    // Not owned. When null, nothing is written but onNotice still runs.
    std::vector<std::string>* lines = nullptr;
    std::string label;
    Collision last;                                   // of the latest contact notice
    // Runs after the line has been added, in the middle of delivery; it may itself destroy, switch
    // or query.
    std::function<void(const char* what, GameObject* other)> onNotice;

    void OnCollisionEnter(const Collision& c) override { Note("Enter", c); }
    void OnCollisionExit(const Collision& c) override { Note("Exit", c); }
    void OnTriggerEnter(Collider* other) override { Note("TriggerEnter", other->gameObject()); }
    void OnTriggerExit(Collider* other) override { Note("TriggerExit", other->gameObject()); }

private:
    void Note(const char* what, const Collision& c) {
        // Stored before the callback so that a handler can already read it. Trigger notices use
        // the other overload and leave the previous contact in place.
        last = c;
        Note(what, c.gameObject);
    }
    void Note(const char* what, GameObject* other) {
        if (lines) lines->push_back(label + "." + what + "(" + other->name + ")");
        if (onNotice) onNotice(what, other);
    }
};

// Moves its object by a fixed offset in every physics step, as the hero's controller does.
class Walker : public ComponentOf<Walker> {
public:
    // An offset per step, not a speed: 0.18 at 0.02 s a step is 9 units a second.
    Vector3 step{0};

protected:
    void FixedUpdate() override { transform()->SetPosition(transform()->position() + step); }
};

struct PhysicsTest : ::testing::Test {
    World world{{.echoLog = false}};
    // Must stay below world, since members are initialised in the order they are declared.
    PhysicsWorld& physics = world.Get<PhysicsWorld>();
    std::vector<std::string> lines;

    GameObject* Place(const char* name, const Vector3& position, Transform* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name, parent);
        go->transform()->SetPosition(position);
        return go;
    }
    SphereCollider* Sphere(const char* name, const Vector3& position, float radius) {
        auto* c = Place(name, position)->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        return c;
    }
    BoxCollider* Box(const char* name, const Vector3& position, const Vector3& size,
                     const Quaternion& rotation = Math::Identity()) {
        GameObject* go = Place(name, position);
        go->transform()->SetRotation(rotation);
        auto* c = go->AddComponent<BoxCollider>();
        c->SetSize(size);
        return c;
    }
    // Height includes both caps: 3 with radius 0.5 leaves a core 2 long. Direction 1 stands along
    // y, 0 lies along x.
    CapsuleCollider* Capsule(const char* name, const Vector3& position, float radius, float height, int direction = 1) {
        auto* c = Place(name, position)->AddComponent<CapsuleCollider>();
        c->SetRadius(radius);
        c->SetHeight(height);
        c->SetDirection(direction);
        return c;
    }
    // Convex makes the mesh a solid hull; otherwise only its triangles can be met, and a query
    // inside finds nothing.
    MeshCollider* Mesh(const char* name, const Vector3& position, std::shared_ptr<const CollisionMesh> mesh,
                       bool convex) {
        auto* c = Place(name, position)->AddComponent<MeshCollider>();
        c->SetMesh(std::move(mesh));
        c->SetConvex(convex);
        return c;
    }
    NoticeLog* Listen(GameObject* go, const std::string& label) {
        auto* log = go->AddComponent<NoticeLog>();
        log->lines = &lines;
        log->label = label;
        return log;
    }

    // Keeps the query's order and its repeats: an object with two colliders in reach appears
    // twice. Triggers are included unless the caller says otherwise.
    std::vector<std::string> Overlap(const Vector3& center, float radius, uint32_t mask = Physics::AllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide) {
        std::vector<Collider*> found;
        physics.OverlapSphere(center, radius, found, mask, triggers);
        std::vector<std::string> names;
        for (Collider* c : found) names.push_back(c->gameObject()->name);
        return names;
    }
    // Hands over the list and leaves an empty one behind.
    std::vector<std::string> TakeLines() { return std::exchange(lines, {}); }
    // Fifty steps make one second.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02);
    }
};

using Names = std::vector<std::string>;
