/*
 * Supplies the pieces that prefab builders combine: child objects, particle effects, resource
 * bursts, shared meshes, health bars, colliders and the common outfit of a beatable character.
 * Part is the base for most of them, and Character joins several into one. Bursts go under the
 * inactive template root, while bars and looping effects hang on the parent given. Returned
 * pointers refer to objects that live in the world, so callers store them but do not free them.
 */
#include "content/prefabs/PrefabKit.h"

#include "content/prefabs/Looks.h"
#include "content/prefabs/Palette.h"
#include "game/player/Ordinary.h"
#include "game/world/CFX_AutoDestructShurikenOne.h"
#include "game/world/PathChild.h"
#include "game/world/Paths.h"
#include "game/world/Rotation.h"
#include "game/world/UiRotate.h"
#include "platform/anim/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <memory>
#include <vector>

namespace PrefabKit {

Transform* TemplateRoot(World& world) {
    // A root already marked for destruction is passed over, since templates added to it would go
    // with it. Because the lookup is by name, repeated calls in one scene share the same root.
    for (Transform* root : world.ActiveScene().roots)
        if (root->gameObject()->name == templateRootName && !root->gameObject()->IsDoomed()) return root;
    GameObject* made = world.CreateGameObject(templateRootName);
    made->SetActive(false);
    return made->transform();
}

// The flag is applied before the caller adds components, so those added to an inactive part do not
// wake until it is shown.
GameObject* Part(World& world, const std::string& name, Transform* parent, const Vector3& local, bool active) {
    GameObject* go = world.CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(local);
    go->SetActive(active);
    return go;
}

GameObject* PooledEffect(World& world, const std::string& name, Transform* parent, const Vector3& local,
                         const EffectLook& look) {
    GameObject* go = Part(world, name, parent, local);
    auto* particles = go->AddComponent<ParticleSystem>();
    // One burst at time 0 and no steady rate: look.count particles appear together and nothing
    // follows. burstTimes and burstCounts are parallel lists, so a second burst needs an entry in
    // both.
    particles->looping = false;
    particles->duration = 0.1f;
    particles->rateOverTime = 0;
    particles->burstTimes = {0};
    particles->burstCounts = {look.count};
    particles->startLifetime = look.lifetime;
    particles->startSpeed = look.speed;
    particles->startSize = look.size;
    particles->startColor = look.color;
    particles->shape = ParticleShape::Sphere;
    // With the flag off, the effect is given up when its particles end instead of just being
    // hidden, which is what lets it return to the pool.
    go->AddComponent<CFX_AutoDestructShurikenOne>()->OnlyDeactivate = false;
    return go;
}

GameObject* LoopingEffect(World& world, const std::string& name, Transform* parent, const Vector3& local,
                          const Color& color, bool active) {
    GameObject* go = Part(world, name, parent, local, active);
    auto* particles = go->AddComponent<ParticleSystem>();
    particles->looping = true;
    particles->duration = 1;
    // Eight a second living at most one second keeps about eight particles alive, well below the
    // limit of 32.
    particles->rateOverTime = 8;
    particles->startLifetime = {0.6f, 1.0f};
    particles->startSpeed = {0.5f, 1.2f};
    particles->startSize = {0.15f, 0.3f};
    particles->startColor = color;
    particles->shapeAngle = 30;
    particles->shapeRadius = 0.6f;
    particles->maxParticles = 32;
    // Up, out of the ground: the cone opens along local +z.
    go->transform()->SetLocalEulerAngles(Vector3(-90, 0, 0));
    return go;
}

MeshRenderer* Look(GameObject* go, std::string_view name, const std::function<void(MeshBuilder&)>& shape,
                   bool castShadow) {
    auto* renderer = go->AddComponent<MeshRenderer>();
    // The name alone identifies the mesh. If it has been built before, shape is not run, so
    // anything that changes the shape, such as a level or colour, must also change the name.
    renderer->mesh = go->world().Get<MeshLibrary>().Get(name, shape);
    renderer->castShadow = castShadow;
    return renderer;
}

GameObject* Burst(World& world, const std::string& name, int pieces, const Color& color) {
    GameObject* root = Part(world, name, TemplateRoot(world));
    // Authored at nothing, so the pop-up to full size shows.
    root->transform()->SetLocalScale(Vector3(0));
    root->AddComponent<Paths>();
    // Spreads the pieces evenly and raises odd ones by 0.3. With four pieces, i = 1 is a quarter
    // turn and lands at (0, 1.3, 0.8). A count of zero skips the loop, and with it the division.
    for (int i = 0; i < pieces; ++i) {
        // A small ring of pieces a little above the spawn point.
        const float angle = 6.2831853f * float(i) / float(pieces);
        GameObject* piece = Part(world, "piece" + std::to_string(i), root->transform(),
                                 Vector3(0.8f * std::cos(angle), 1.0f + 0.3f * float(i % 2), 0.8f * std::sin(angle)));
        piece->transform()->SetLocalScale(Vector3(0.35f));
        piece->AddComponent<PathChild>();
        // The colour goes on the renderer because all bursts share the one white "piece" mesh.
        Look(piece, "piece", Looks::Piece)->material().color = color;
    }
    return root;
}

HealthBar Bar(World& world, Transform* owner, float height) {
    RectTransform* frame = RectTransform::Create(world, "blood", owner);
    GameObject* blood = frame->gameObject();
    // Hidden before the canvas and UiRotate are added, so neither wakes until the bar is first
    // shown.
    blood->SetActive(false);
    frame->SetSizeDelta(Vector2(100, 14));
    blood->transform()->SetLocalPosition(Vector3(0, height, 0));
    // Turns layout units into world units: 100 by 14 becomes 1.5 by 0.21.
    blood->transform()->SetLocalScale(Vector3(0.015f));
    blood->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    blood->AddComponent<UiRotate>();

    RectTransform* back = RectTransform::Create(world, "bg", frame->transform());
    back->SetAnchors(Vector2(0), Vector2(1));
    back->SetSizeDelta(Vector2(0));
    Image* backImage = back->gameObject()->AddComponent<Image>();
    backImage->sprite = "bar_bg";
    backImage->raycastTarget = false;

    // Created after the background so that it draws on top. Its anchors stretch it over the frame
    // and the -4 shrinks it to 96 by 10, leaving a dark rim.
    RectTransform* fill = RectTransform::Create(world, "bloodBar", frame->transform());
    fill->SetAnchors(Vector2(0), Vector2(1));
    fill->SetSizeDelta(Vector2(-4));
    Image* bar = fill->gameObject()->AddComponent<Image>();
    bar->sprite = "bar_fill";
    // A filled image is cut off by its fill amount, so health can change without resizing the
    // rectangle.
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillOrigin = 0;
    bar->color = Color(0.9f, 0.15f, 0.15f, 1);
    bar->raycastTarget = false;
    return {blood, bar};
}

MeshCollider* SolidMesh(GameObject* go, const Vector3& size) {
    // A mesh has no centre offset of its own: the box is lifted in its vertices.
    const std::shared_ptr<const CollisionMesh> box = CollisionMesh::Box(size);
    // Works on a copy, as the source mesh is const. A height of 2.2 spans -1.1 to 1.1 before the
    // lift and 0 to 2.2 after; the triangles are reused because they only index the vertices.
    std::vector<Vector3> lifted = box->vertices();
    for (Vector3& v : lifted) v.y += size.y * 0.5f;
    auto* collider = go->AddComponent<MeshCollider>();
    collider->SetMesh(std::make_shared<const CollisionMesh>(std::move(lifted), box->triangles()));
    collider->SetConvex(true);
    return collider;
}

// Expects go to be named already and held inactive by the caller's Assembly, because Ordinary is
// added before its fields are set.
Ordinary* Character(World& world, GameObject* go, const char* controllerPath, ResourceType type, int modelValue) {
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetCenter(Vector3(0, 1, 0));
    capsule->SetRadius(0.5f);
    capsule->SetHeight(2);
    go->AddComponent<Animator>()->controllerPath = controllerPath;
    auto* ordinary = go->AddComponent<Ordinary>();
    ordinary->resourceType = type;
    ordinary->modelValue = modelValue;
    const HealthBar bar = Bar(world, go->transform(), 2.6f);
    ordinary->blood = bar.blood;
    ordinary->bloodBar = bar.bloodBar;
    // Stars circling the head of a knocked-down character.
    GameObject* stars = LoopingEffect(world, "eff", go->transform(), Vector3(0, 0.6f, 0), Color(1, 1, 0.5f, 1), false);
    GameObject* spinner = Part(world, "stars", stars->transform());
    spinner->AddComponent<Rotation>();
    ordinary->eff = stars;
    // Named after the character, so "Alien" and "Alien-6" get separate templates, and coloured by
    // what it drops.
    ordinary->cube = Burst(world, go->name + "Cube", 3, Palette::Resource(type));
    return ordinary;
}

}  // namespace PrefabKit
