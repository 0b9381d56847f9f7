#include "game/player/PoliceManager.h"

#include "game/player/GameControl.h"
#include "game/core/ObjectPool.h"
#include "platform/anim/Animator.h"
#include "platform/physics/PhysicsWorld.h"

void PoliceManager::Start() {
    anim = GetComponent<Animator>();
    physics = &world().Get<PhysicsWorld>();
}

void PoliceManager::Update() {
    // Down, the animation stays at the knock-down code until the stand-up.
    if (isDie) return;
    // Far from the hero nothing changes from frame to frame: the last answer stands while neither
    // this police (its placement, its radius) nor anything of the hero's layer moved.
    const uint64_t stamp = physics->LayerStamp(heroMask);
    if (stamp != askedStamp || transform()->Version() != askedVersion || serveRadius != askedRadius) {
        physics->OverlapSphere(transform()->position(), serveRadius, found, heroMask);
        askedStamp = stamp;
        askedVersion = transform()->Version();  // read after position(), which cleans it
        askedRadius = serveRadius;
    }
    colliders.assign(found.begin(), found.end());
    if (!found.empty()) transform()->LookAt(found.front()->transform()->position());
    if (anim) {
        if (aimPlace < 0) aimPlace = anim->ParameterPlace("Ordinary");
        anim->SetIntegerAt(aimPlace, found.empty() ? 0 : 1);
    }
}

void PoliceManager::Bullet() {
    if (isDie) return;   // a controller whose knock-down clip still fired shots would shoot from the ground
    GameControl* control = GameControl::Instance();
    if (!control || !control->bullet || !bulletPos) return;
    Transform* shot = ObjectPool::Instance().Spawn("bullet", control->bullet, Vector3(0), bulletPos->transform());
    if (shot) shot->SetLocalRotation(Math::Identity());
}
