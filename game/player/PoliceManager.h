#pragma once
// A police character's detection and shooting. Every frame while it is up it looks for the hero
// (layer 7) within serveRadius, faces the first one found and aims (code 1 of "Ordinary"), or
// writes code 0 when there is none. Its shooting clip fires Bullet. Its health is the Ordinary on
// the same object, which sets isDie from the knock-down to the stand-up.

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/All.h"

#include <cstdint>
#include <vector>

class Animator;
class Collider;
class PoliceWatch;

class PoliceManager final : public ComponentOf<PoliceManager> {
public:
    void Bullet();                            // one shot, from the shooting clip

    float serveRadius = 8;                    // detection and shooting range
    std::vector<Ref<Collider>> colliders;     // the last detection
    Ref<GameObject> bulletPos;                // muzzle point; a boss's is named "boss"
    Ref<Animator> anim;                       // taken on the first frame; parameter "Ordinary"
    bool isDie = false;                       // down; nothing runs meanwhile

    static constexpr uint32_t heroMask = 1u << 7;

    FIELDS(PoliceManager, serveRadius, bulletPos)
    RANGES(PoliceManager, {"serveRadius", FieldRange::Above(0)})
    MESSAGES(PoliceManager, Bullet)

    void WakeUp();                            // back in the updates, after a write to its animator

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    std::vector<Collider*> found;             // query scratch, kept to allocate nothing once warm
    PhysicsWorld* physics = nullptr;          // the world's, taken on the first frame (looked up once)
    PhysicsWorld::LayerDrift asked;           // what the last query saw: the hero layer's drift,
    uint32_t askedVersion = 0;                // this placement's version and the radius
    float askedRadius = -1;
    float room = 0;                           // how far the hero's layer could move and still not be found
    int aimPlace = -1;                        // "Ordinary" among anim's parameters, found once
    PoliceWatch* watch = nullptr;             // the world's, taken on the first frame
    friend class PoliceWatch;
    int32_t restingAt = -1;                   // its place among the watch's, while out of the updates
};
