#pragma once
// Parts shared by the prefab builders: the templates' root, effect and burst templates, floating
// health bars, solid mesh shapes and the looks of the kinds. A collider gets the simple shape it
// needs and nothing more; what is seen is a separate mesh built from primitives.

#include "platform/scene/All.h"

#include <functional>
#include <string>
#include <string_view>

class Image;
class MeshBuilder;
class MeshCollider;
class MeshRenderer;
class Ordinary;
enum class ResourceType : int;

namespace PrefabKit {

// The scene's inactive root of templates: they never run themselves, and copies taken from the
// pool start active. Found among the active scene's roots by name, made when absent.
Transform* TemplateRoot(World& world);
inline constexpr const char* templateRootName = "Templates";

// Keeps a prefab's root switched off while it is put together, so nothing wakes with half its
// fields set; its own active flag comes back at the end.
class Assembly {
public:
    explicit Assembly(GameObject* root) : root(root), active(root->activeSelf()) { root->SetActive(false); }
    ~Assembly() { root->SetActive(active); }
    Assembly(const Assembly&) = delete;
    Assembly& operator=(const Assembly&) = delete;

private:
    GameObject* root;
    bool active;
};

GameObject* Part(World& world, const std::string& name, Transform* parent, const Vector3& local = Vector3(0),
                 bool active = true);

// A short burst of particles that goes back to the pool once they have died out; for "Blow",
// "Knife" and "Fall".
struct EffectLook {
    int count = 12;
    Vector2 lifetime{0.3f, 0.6f};
    Vector2 speed{2, 4};
    Vector2 size{0.2f, 0.4f};
    Color color{1, 1, 1, 1};
};
GameObject* PooledEffect(World& world, const std::string& name, Transform* parent, const Vector3& local,
                         const EffectLook& look);
// A looping effect shown and hidden by the game (ready sparkle, knocked-down stars, paying effects).
GameObject* LoopingEffect(World& world, const std::string& name, Transform* parent, const Vector3& local,
                          const Color& color, bool active);

// A burst of resource pieces (a Paths root at scale 0 with PathChild pieces), under the templates' root.
// The pieces aim at nothing until the scene points them at the hero; they show in the given colour.
GameObject* Burst(World& world, const std::string& name, int pieces, const Color& color = Color(1));

// What a kind looks like: a renderer on go showing the world's mesh of that name, which shape
// builds the first time the name is asked for (every object of a kind shares one mesh). A kind
// added later gives itself a look the same way:
//     PrefabKit::Look(go, "station", [](MeshBuilder& b) { b.Box({0, 0.5f, 0}, {3, 1, 3}, Palette::steel); });
// Characters cast a blob shadow.
MeshRenderer* Look(GameObject* go, std::string_view name, const std::function<void(MeshBuilder&)>& shape,
                   bool castShadow = false);

// A health bar floating at height over its owner: "blood" (a world-space canvas facing the
// camera, hidden) holding the fill "bloodBar".
struct HealthBar {
    GameObject* blood;
    Image* bloodBar;
};
HealthBar Bar(World& world, Transform* owner, float height);

// A solid box-shaped mesh collider standing on the object's origin.
MeshCollider* SolidMesh(GameObject* go, const Vector3& size);

// What every character the hero can beat carries: a capsule, an animator with the given controller,
// Ordinary with its health bar, its knocked-down effect and its dropped cube.
Ordinary* Character(World& world, GameObject* go, const char* controllerPath, ResourceType type, int modelValue);

}  // namespace PrefabKit
