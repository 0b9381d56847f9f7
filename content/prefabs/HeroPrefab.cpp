/*
 * Builds the player object: body and collider, PlayerManager, then the parts that manager refers
 * to. Weapons, health bar and side effects are children of the hero and start hidden, while the
 * two blow effects are templates under the shared inactive root. Assembly holds the hero inactive
 * throughout, so PlayerManager cannot wake before its lists are filled.
 */
#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "content/prefabs/Looks.h"
#include "game/player/PlayerManager.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

#include <string>

using namespace PrefabKit;

namespace {

constexpr int heroLayer = 7; // what police look for

// Paying effects in the order the stations index them.
constexpr const char* payingEffects[] = {"payMoney", "payYellowOre", "payRedOre", "payGear", "payEnergy"};

}  // namespace

GameObject* BuildHero(World& world, Transform* parent) {
    GameObject* go = world.CreateGameObject("Player", parent);
    // Declared before the first component is added; its destructor restores the active flag when
    // the function returns.
    Assembly assembly(go);
    go->tag = "Player";
    go->SetLayer(heroLayer);

    auto* body = go->AddComponent<Rigidbody>();
    // Walks on the level's plane; push-outs only slide it sideways.
    body->constraints = RigidbodyConstraints::FreezePositionY;
    auto* capsule = go->AddComponent<CapsuleCollider>();
    // Half the height of 2, so the capsule runs from 0 to 2 and its foot rests on the origin,
    // matching the figure that Looks::Hero draws.
    capsule->SetCenter(Vector3(0, 1, 0));
    capsule->SetRadius(0.5f);
    capsule->SetHeight(2);
    go->AddComponent<Animator>()->controllerPath = "anim/player.json";
    auto* hero = go->AddComponent<PlayerManager>();
    hero->facilityRadius = 1.5f;
    hero->serveRadius = 8;

    Transform* t = go->transform();
    hero->target = Part(world, "target", t, Vector3(0, 1, 1.2f));
    hero->bulletPos = Part(world, "bulletPos", t, Vector3(0.3f, 1.2f, 0.9f));
    Transform* hand = Part(world, "hand", t, Vector3(0.45f, 1.0f, 0.3f))->transform();
    Look(go, PrefabKind::hero, Looks::Hero, true);
    // The lists are filled in level order, so level n sits at index n - 1: arms[0] is the bat.
    // Each weapon lies at the hand's own origin and is hidden, so a level change only has to
    // switch objects.
    for (int level = 1; level <= 5; ++level) {
        const std::string name = "arms" + std::to_string(level);
        GameObject* weapon = Part(world, name, hand, Vector3(0), false);
        Look(weapon, name, [level](MeshBuilder& b) { Looks::Arms(b, level); });
        hero->arms.emplace_back(weapon);
    }
    for (int level = 1; level <= 3; ++level) {
        const std::string name = "gun" + std::to_string(level);
        GameObject* weapon = Part(world, name, hand, Vector3(0), false);
        Look(weapon, name, [level](MeshBuilder& b) { Looks::Gun(b, level); });
        hero->gun.emplace_back(weapon);
    }

    // At 2.6 the bar clears the top of the two-unit figure.
    const HealthBar bar = Bar(world, t, 2.6f);
    hero->blood = bar.blood;
    hero->bloodBar = bar.bloodBar;
    hero->left = LoopingEffect(world, "left", t, Vector3(-0.6f, 0.2f, 0), Color(0.4f, 0.8f, 1, 1), false);
    hero->right = LoopingEffect(world, "right", t, Vector3(0.6f, 0.2f, 0), Color(1, 0.8f, 0.3f, 1), false);
    // List order is the contract here: a station picks its effect by index, so reordering
    // payingEffects would show the wrong one.
    for (const char* name : payingEffects)
        hero->effs.emplace_back(LoopingEffect(world, name, t, Vector3(0, 0.1f, 0), Color(1, 0.9f, 0.4f, 1), false));

    // Their own positions are the offsets the blow places them at, so the root keeps them at its origin.
    hero->eff = PooledEffect(world, "Knife", TemplateRoot(world), Vector3(0, 1, 0.6f),
                             {.count = 10,
                              .lifetime = {0.2f, 0.35f},
                              .speed = {3, 5},
                              .size = {0.15f, 0.3f},
                              .color = Color(0.85f, 0.95f, 1, 1)});
    hero->blow = PooledEffect(world, "Blow", TemplateRoot(world), Vector3(0, 1, 0),
                              {.count = 14,
                               .lifetime = {0.3f, 0.5f},
                               .speed = {2, 4},
                               .size = {0.2f, 0.35f},
                               .color = Color(1, 0.85f, 0.5f, 1)});
    return go;
}
