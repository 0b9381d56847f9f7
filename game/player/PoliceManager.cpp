#include "game/player/PoliceManager.h"

#include "game/core/ObjectPool.h"
#include "game/player/GameControl.h"
#include "game/player/PoliceWatch.h"
#include "platform/anim/Animator.h"
#include "platform/physics/PhysicsWorld.h"

void PoliceManager::Start() {
    anim = GetComponent<Animator>();
    physics = &world().Get<PhysicsWorld>();
    watch = &world().Get<PoliceWatch>();
}

void PoliceManager::OnDisable() {
    if (watch) watch->Wake(*this);
}

void PoliceManager::WakeUp() {
    if (watch) watch->Wake(*this);
}

void PoliceManager::Update() {
    // Down, the animation stays at the knock-down code until the stand-up.
    if (isDie) return;
    // Far from the hero nothing changes from frame to frame: the last answer stands while neither
    // this police (its placement, its radius) nor anything of the hero's layer changed, or, when
    // it found nothing, while the hero's layer has moved less than the room it had and none joined.
    const PhysicsWorld::LayerDrift drift = physics->Drift(heroMask);
    Transform* self = transform();
    if (self->Version() != askedVersion || serveRadius != askedRadius ||
        (drift.stamp != asked.stamp && (drift.joins != asked.joins || !(drift.travel - asked.travel < room)))) {
        physics->OverlapSphere(self->position(), serveRadius, found, heroMask);
        asked = drift;
        askedVersion = self->Version();  // read after position(), which cleans it
        askedRadius = serveRadius;
        room = found.empty() ? physics->LayerGap(self->position(), serveRadius, heroMask) : 0;
        colliders.assign(found.begin(), found.end());
    }
    if (!found.empty()) self->LookAt(found.front()->transform()->position());
    Animator* aim = anim.Get();
    if (aim) {
        if (aimPlace < 0) aimPlace = aim->ParameterPlace("Ordinary");
        aim->SetIntegerAt(aimPlace, found.empty() ? 0 : 1);
    }
    // Found nothing with room to spare: the next updates would do nothing until the watch sees
    // the hero's layer move that far, or this police move, or the animator is written.
    if (found.empty() && room > 0 && askedVersion == self->Version())
        watch->Rest(*this, {asked, room, askedVersion, askedRadius});
}

void PoliceManager::Bullet() {
    if (isDie) return;   // a controller whose knock-down clip still fired shots would shoot from the ground
    GameControl* control = GameControl::Instance(world());
    if (!control || !control->bullet || !bulletPos) return;
    Transform* shot = ObjectPool::Instance(world()).Spawn("bullet", control->bullet, Vector3(0), bulletPos->transform());
    if (shot) shot->SetLocalRotation(Math::Identity());
}
