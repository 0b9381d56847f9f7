#pragma once
// The hero. Every physics step it reads the joystick, turns and walks, stops at walls and looks
// for melee targets around its target point; at each joystick release it looks for police in
// shooting range. Its animation clips time the blows (Tap) and shots (Bullet). Police bullets
// call Die; the hero falls when the bar is empty and comes back at its start 5 seconds later.
//
// The hero walks by setting its position, not by velocity; the physics step that follows pushes
// its body out of whatever solid it walked into, so it slides along or stops at obstacles.

#include "game/core/Singleton.h"
#include "game/player/DragController.h"
#include "game/world/Hero.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <vector>

class Animator;
class CapsuleCollider;
class Collider;
class PhysicsWorld;
class Rigidbody;

class PlayerManager final : public Singleton<PlayerManager>, public Hero {
public:
    void SwitchAnim(int status) override;     // animation code, parameter "Player"
    void Tap();                               // the melee blow, from the attack clip
    void Bullet();                            // one shot, from the shooting clip
    void Hide();                              // every weapon hidden, code 0
    void Die(int num);                        // one hit; num hits empty the bar

    Ref<DragController> touch;                // the joystick knob
    float moveSpeed = 9;                      // speed of the next move step: 9, or 0 facing a wall
    Vector3 moveDirection{0, 0, 1};           // own forward axis
    std::vector<Ref<Collider>> colliders;     // police found at the last release
    std::vector<Ref<Collider>> facilityColliders;  // everything in melee reach at the last step
    bool isCanMove = true;
    float serveRadius = 8;                    // shooting range
    float facilityRadius = 1.5f;              // melee reach
    Ref<GameObject> bulletPos;                // muzzle point; the hero's bullets fly under it
    Ref<Rigidbody> rigid;                     // taken at creation
    Ref<GameObject> target;                   // centre of both searches; weapon pickups fly here
    std::vector<Ref<GameObject>> arms;        // melee weapon model per level (index level - 1)
    std::vector<Ref<GameObject>> gun;         // gun model per level (index level - 1)
    Ref<Animator> anim;                       // taken at creation
    Ref<GameObject> blood;                    // floating health bar
    Ref<Image> bloodBar;                      // its fill
    int tapNum = 0;                           // hits since the bar was last full
    Ref<CapsuleCollider> _capsuleCollider;    // taken at creation; off while down
    Vector3 initial{0};                       // local position on the first frame: the respawn point
    bool isDie = false;                       // the hero is down
    Ref<GameObject> eff;                      // template of the slash (pool key "Knife")
    Ref<GameObject> left, right;              // shown after a gun / melee upgrade
    Ref<GameObject> blow;                     // template of the hit effect (pool key "Blow")
    std::vector<Ref<GameObject>> effs;        // paying effects at the stations

    // What the level's things ask of the hero.
    bool IsDown() const override { return isDie; }
    GameObject* Blow() const override { return blow.Get(); }
    GameObject* ArmsModel(int level) const override;
    Transform* Aim() const override;

    static constexpr float walkSpeed = 9;
    static constexpr float wallDistance = 1;      // a wall this close ahead stops the next step
    static constexpr float turnRate = 10;         // blend factor per second of step time
    static constexpr float refillSeconds = 3;
    static constexpr float comebackSeconds = 5;
    static constexpr uint32_t policeMask = 1u << 6;

    FIELDS(PlayerManager, touch, moveSpeed, moveDirection, isCanMove, serveRadius, facilityRadius, bulletPos, target,
           arms, gun, blood, bloodBar, eff, left, right, blow, effs)
    RANGES(PlayerManager, {"moveSpeed", FieldRange::AtLeast(0)}, {"serveRadius", FieldRange::Above(0)},
           {"facilityRadius", FieldRange::Above(0)})
    MESSAGES(PlayerManager, Tap, Bullet, Hide)

protected:
    void Awake() override;                    // registers, as the world's Hero too; body, animator and capsule; code 0
    void Start() override;                    // the respawn point
    void FixedUpdate() override;

private:
    void Move();
    void StopMove();                          // once per joystick release
    void FacilitySearch();
    void PoliceSearch();
    void Refill();
    void Fall();
    void Comeback();
    void HideWeapons();
    void ShowArms();
    void ShowGun();
    void HitEffect(Transform* struck);

    std::vector<Collider*> found;             // query scratch, kept to allocate nothing once warm
    PhysicsWorld* physics = nullptr;          // the world's, taken at creation (looked up once)
};
