/*
 * Runs the hero from the physics step: the joystick state selects walking, stopping or standing,
 * and FacilitySearch then looks for things to strike around the target. The searches only choose
 * the pose and the weapon; Tap carries out the blow on the colliders the latest FacilitySearch
 * stored, and Bullet fires the shot. Stopping also runs PoliceSearch, which either draws the gun
 * or starts healing. Hits arrive through Die, and isDie suspends both the steps and further hits
 * from Fall until Comeback.
 */
#include "game/player/PlayerManager.h"

#include "game/core/AudioManager.h"
#include "game/player/GameControl.h"
#include "game/core/ObjectPool.h"
#include "game/core/GameModel.h"
#include "game/core/Save.h"
#include "game/hud/UIManager.h"
#include "game/player/DragController.h"
#include "game/player/Ordinary.h"
#include "game/world/Disappear.h"
#include "game/world/Fence.h"
#include "game/world/Good.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>

namespace {

const Vector3 knifeAngles{0, -35.636f, 224.46f};

void PlaySound(const World& world, const char* name) {
    if (AudioManager* audio = AudioManager::Instance(world)) audio->PlaySound(name);
}

const char* SoundOf(ResourceType type) {
    switch (type) {
    case ResourceType::YellowOre:
    case ResourceType::RedOre: return "Stone";
    case ResourceType::Energy: return "Fall";
    default: return "frostimpact";
    }
}

// Tap branches on these same five kinds. One added only here would start the swing but take no
// blow.
bool IsMeleeTarget(const GameObject& go) {
    return go.CompareTag("Facility") || go.name == "fence" || go.name == "Door" || go.CompareTag("Ordinary") ||
           go.CompareTag("Police");
}

// The linear blend of two rotations along the shorter way, normalised.
Quaternion Blend(const Quaternion& from, Quaternion to, float t) {
    // A quaternion and its negative are the same rotation; a negative dot product means this sign
    // would blend the long way round.
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(from * (1 - t) + to * t);
}

// Turns about the vertical only: the bodies are not held up by gravity, so a tilted forward
// axis would walk the hero into the ground or the air.
void FaceLevel(Transform& turning, const Vector3& point) {
    const Vector3 at = turning.position();
    // A point straight above or below leaves no level direction to look along, so the facing is
    // kept. The limit is on the squared length, so it stands for a distance of 0.00001.
    if (Math::SqrMagnitude(Vector3(point.x - at.x, 0, point.z - at.z)) < 1e-10f) return;
    turning.LookAt(Vector3(point.x, at.y, point.z));
}

// The model for a 1-based level, none when the level is outside the list.
GameObject* LevelModel(const std::vector<Ref<GameObject>>& models, int level) {
    return level >= 1 && level <= int(models.size()) ? models[size_t(level - 1)].Get() : nullptr;
}

void SetActive(GameObject* go, bool value) {
    if (go) go->SetActive(value);
}

}  // namespace

void PlayerManager::Awake() {
    Singleton::Awake();
    // Only the component that Instance returns registers as Hero, so a second one in the scene
    // cannot take its place.
    if (Instance(world()) == this) world().Get<GameModel>().Provide<Hero>(*this, *this);
    rigid = GetComponent<Rigidbody>();
    physics = &world().Get<PhysicsWorld>();
    anim = GetComponent<Animator>();
    _capsuleCollider = GetComponent<CapsuleCollider>();
    SwitchAnim(0);
}

// No query finds more colliders than the level has: its lists hold that many from the start, so
// that reaching a crowd of them in play allocates nothing.
void PlayerManager::Start() {
    // Comeback puts the hero back here, in the same local coordinates.
    initial = transform()->localPosition();
    const size_t colliderCount = physics->ColliderCount();
    found.reserve(colliderCount);
    facilityColliders.reserve(colliderCount);
    colliders.reserve(colliderCount);
}

GameObject* PlayerManager::ArmsModel(int level) const { return LevelModel(arms, level); }

Transform* PlayerManager::Aim() const { return target ? target->transform() : transform(); }

void PlayerManager::SwitchAnim(int status) {
    if (anim) anim->SetInteger("Player", status);
}

void PlayerManager::FixedUpdate() {
    if (isDie) return;
    if (DragController* stick = touch) {
        switch (stick->downType) {
        case ConfigEnum::Move:
            if (UIManager* ui = UIManager::Instance(world()); ui && ui->uiTip && ui->uiTip->activeSelf())
                ui->uiTip->SetActive(false);
            Move();
            break;
        case ConfigEnum::Up: StopMove(); break;
        case ConfigEnum::Default:
            // Zeroed in every idle step, so a push from another body does not leave the hero
            // drifting.
            if (rigid) rigid->velocity = Vector3(0);
            break;
        case ConfigEnum::Down: break;
        }
    }
    // Runs after the joystick's part, so with a melee target in reach its code 2 replaces the 0, 1
    // or 6 set earlier in the same step.
    FacilitySearch();
}

void PlayerManager::Move() {
    if (!isCanMove) return;
    HideWeapons();
    SwitchAnim(1);
    const Vector3 steer(touch->Horizontal(), 0, touch->Vertical());
    // Without a direction there is neither turn nor step. Beyond this limit the length of the
    // offset does not matter, since the pace comes from moveSpeed alone.
    if (Math::SqrMagnitude(steer) < 1e-10f) return;

    const float dt = world().time.fixedDeltaTime();
    Transform* t = transform();
    // The blend share grows with the step: 0.02 s at a rate of 10 would give 0.2. The cap at 1
    // keeps a long step from turning past the steered direction.
    t->SetRotation(Blend(t->rotation(), Math::LookRotation(steer, Math::Up), std::min(dt * turnRate, 1.0f)));
    t->Translate(moveDirection * moveSpeed * dt, Space::Self);

    // Decides the next step's speed, so the hero stops one step after a wall comes within reach.
    RaycastHit hit;
    const bool wall = physics->Raycast(t->position(), t->forward(), hit, wallDistance) &&
                      hit.collider->gameObject()->CompareTag("Wall");
    // At speed 0 the hero still turns, so steering away from the wall clears the ray and walking
    // resumes in the next step.
    moveSpeed = wall ? 0 : walkSpeed;
}

void PlayerManager::StopMove() {
    // Consumes the release. With Up left in place, every physics step would search again and could
    // start another refill.
    touch->downType = ConfigEnum::Default;
    HideWeapons();
    SwitchAnim(0);
    if (rigid) rigid->velocity = Vector3(0);
    PoliceSearch();
}

void PlayerManager::FacilitySearch() {
    facilityColliders.clear();
    // The list is already empty here, so without a target Tap strikes nothing.
    if (!target) return;
    physics->OverlapSphere(target->transform()->position(), facilityRadius, found);
    // Stored unfiltered; the loop below only decides the pose, and Tap sorts the entries again for
    // itself.
    facilityColliders.assign(found.begin(), found.end());
    for (Collider* c : found) {
        const GameObject& go = *c->gameObject();
        if (!go.activeInHierarchy() || !IsMeleeTarget(go)) continue;
        ShowArms();
        SwitchAnim(2);
    }
}

void PlayerManager::PoliceSearch() {
    const Vector3 centre = target ? target->transform()->position() : transform()->position();
    physics->OverlapSphere(centre, serveRadius, found, policeMask);
    colliders.assign(found.begin(), found.end());
    if (found.empty()) {
        Refill();
        return;
    }
    // Faces the first collider the query returned; nothing here sorts them by distance.
    FaceLevel(*transform(), found.front()->transform()->position());
    ShowGun();
    SwitchAnim(6);
}

void PlayerManager::Refill() {
    if (UIManager* ui = UIManager::Instance(world())) SetActive(ui->eff, false);
    // The tween rewrites the fill every frame, so hits taken meanwhile never show on the bar.
    Tween refill = bloodBar ? UiTweens::FillAmount(bloodBar, 1, refillSeconds)
                            : Tweens::Value(world(), 0, 1, refillSeconds, [](float) {});
    // Without a bar an empty tween runs for the same time, so the count is cleared after the same
    // delay either way. Until then, hits taken during the refill still count toward a fall.
    refill.OnComplete(this, [this] {
        tapNum = 0;
        SetActive(blood, false);
    });
}

// One swing strikes everything in the list, not just the nearest. The list dates from the last
// search, so an entry may have gone or been switched off since, even by an earlier blow in this
// loop; both cases are skipped.
void PlayerManager::Tap() {
    for (const Ref<Collider>& ref : facilityColliders) {
        Collider* c = ref.Get();
        if (!c) continue;
        GameObject* go = c->gameObject();
        if (!go->activeInHierarchy()) continue;
        if (go->CompareTag("Facility")) {
            Good* good = go->GetComponent<Good>();
            if (!good) continue;
            PlaySound(world(), SoundOf(good->resourceType));
            good->Tap();
            HitEffect(go->transform());
        } else if (go->name == "fence") {
            if (Fence* fence = go->GetComponent<Fence>()) fence->Tap();  // makes its own sound and effect
        } else if (go->name == "Door") {
            Disappear* door = go->GetComponent<Disappear>();
            if (!door) continue;
            PlaySound(world(), "frostimpact");
            door->Tap();
            HitEffect(go->transform());
        } else if (go->CompareTag("Ordinary") || go->CompareTag("Police")) {
            Ordinary* character = go->GetComponent<Ordinary>();
            if (!character) continue;
            PlaySound(world(), "Hit_01");
            // Turns the struck character toward the hero, not the other way round.
            FaceLevel(*go->transform(), transform()->position());
            character->Tap();
        }
    }
    // The slash appears even when nothing was struck. Its angles are local to the hero, its
    // parent, so it turns with the hero.
    if (eff) {
        Transform* slash = ObjectPool::Instance(world()).Spawn("Knife", eff, eff->transform()->position(), transform());
        if (slash) slash->SetLocalEulerAngles(knifeAngles);
    }
}

void PlayerManager::HitEffect(Transform* struck) {
    if (!blow) return;
    Transform* fx = ObjectPool::Instance(world()).Spawn("Blow", blow, blow->transform()->position(), struck);
    if (fx) fx->SetLocalScale(Vector3(2));
}

void PlayerManager::Bullet() {
    GameControl* control = GameControl::Instance(world());
    if (control && control->bullet && bulletPos) {
        Transform* shot = ObjectPool::Instance(world()).Spawn("bullet", control->bullet, Vector3(0), bulletPos->transform());
        if (shot) shot->SetLocalRotation(Math::Identity());
    }
    PlaySound(world(), "Gun");
}

void PlayerManager::Hide() {
    HideWeapons();
    SwitchAnim(0);
}

void PlayerManager::Die(int num) {
    // Down, the hero is out of the fight: a hit then would count into the next life's bar.
    if (isDie) return;
    // Keeps the division below from meeting zero. With num 6 each hit takes a sixth of the bar,
    // and the sixth brings tapNum to 6 and the fall.
    num = std::max(num, 1);
    SetActive(blood, true);
    ++tapNum;
    if (bloodBar) bloodBar->SetFillAmount(bloodBar->fillAmount() - 1.0f / float(num));
    if (tapNum < num) return;
    Fall();
}

void PlayerManager::Fall() {
    SetActive(blood, false);
    isDie = true;
    SwitchAnim(0);
    if (bloodBar) bloodBar->SetFillAmount(0);
    // Cleared with the fall, so the next life starts its count at 0 to match the full bar Comeback
    // gives it.
    tapNum = 0;
    if (UIManager* ui = UIManager::Instance(world())) SetActive(ui->eff, false);
    SwitchAnim(5);
    PlaySound(world(), "Die");
    if (_capsuleCollider) _capsuleCollider->SetEnabled(false);
    Invoke(&PlayerManager::Comeback, comebackSeconds);
}

void PlayerManager::Comeback() {
    isDie = false;
    if (bloodBar) bloodBar->SetFillAmount(1);
    SetActive(blood, false);
    SwitchAnim(0);
    if (_capsuleCollider) _capsuleCollider->SetEnabled(true);
    transform()->SetLocalPosition(initial);
}

void PlayerManager::HideWeapons() {
    for (const Ref<GameObject>& model : arms) SetActive(model, false);
    for (const Ref<GameObject>& model : gun) SetActive(model, false);
}

// Swaps the gun for the melee weapon. With no save both levels count as 1, and a level without a
// model shows nothing.
void PlayerManager::ShowArms() {
    const Save* save = Save::Instance(world());
    SetActive(LevelModel(gun, save ? save->gunLevel : 1), false);
    SetActive(LevelModel(arms, save ? save->armsLevel : 1), true);
}

// Hides nothing itself: StopMove has switched off every weapon model before PoliceSearch gets
// here.
void PlayerManager::ShowGun() {
    const Save* save = Save::Instance(world());
    SetActive(LevelModel(gun, save ? save->gunLevel : 1), true);
}
