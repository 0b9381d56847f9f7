#pragma once
// A scene object: a name, a tag, a layer, an own active flag, a transform and components.
// Objects are made and destroyed through the World; destruction takes effect at the end of
// the frame. Hold a Ref<GameObject> wherever the object may outlive the holder's call.

#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class Transform;
class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layerIndex; }
    void SetLayer(int layer);                       // 0 to 31
    // Counts layer changes of every object, so a system that sorts by layer (physics) can skip its check.
    static uint64_t LayerChangeCount() { return layerChanges; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform* transform() const { return transformComponent; }
    World& world() const { return *home; }

    bool activeSelf() const { return activeOwn; }
    bool activeInHierarchy() const { return activeTree; }
    void SetActive(bool value);
    bool IsDoomed() const { return doomed; }         // destroyed; gone at the end of the frame

    template <class T> T* AddComponent();
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T> T* GetComponent() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // The hierarchy seen from the object (the transform holds it).
    size_t ChildCount() const;
    GameObject* Child(size_t index) const;
    GameObject* Parent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    bool SendMessage(std::string_view method);      // to every component; true when one had it

private:
    friend class World;
    friend class Transform;

    void RefreshActive(bool parentActive);           // recomputes activeInHierarchy for the subtree
    bool ParentActive() const;                       // the parent's state; for a root, its scene's
    void Activate();                                 // Awake and OnEnable of components, once active
    void Deactivate();                               // OnDisable, stops routines
    template <class T> static T* Find(const GameObject& go, bool includeInactive);
    template <class T> static void Collect(const GameObject& go, std::vector<T*>& out, bool includeInactive);

    World* home;
    Transform* transformComponent = nullptr;         // components[0]
    std::vector<std::unique_ptr<Component>> components;
    int layerIndex = 0;
    bool activeOwn = true;
    bool activeTree = false;
    bool doomed = false;
    size_t tableIndex = 0;                           // slot in the world's object list
    struct Scene* scene = nullptr;                   // the scene whose roots hold its root
    static inline uint64_t layerChanges = 0;
};

template <class T>
const char* ComponentOrObjectName() {
    if constexpr (std::is_same_v<T, GameObject>) return "GameObject";
    else if constexpr (requires { T::typeName; }) return T::typeName.data();
    else return "Component";
}

template <class T>
T* GameObject::AddComponent() {
    const ObjectTable::Making making(Id().world());   // the component's id is of this world from the start
    return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

namespace ComponentLookup {

template <class M> struct DeclaringClass;
template <class C, class R> struct DeclaringClass<R (C::*)() const> { using type = C; };
template <class C, class T> struct IsOwnComponentOf : std::false_type {};
template <class T, class B> struct IsOwnComponentOf<ComponentOf<T, B>, T> : std::true_type {};

// T's TypeName() is the one ComponentOf<T> gives it, so a component whose TypeName() returns the
// address of T::typeName is a T (or a class below T that kept it). For a final T that is the only
// way to be one, and a look-up needs no dynamic_cast, which under g++ compares type names as text.
template <class T>
consteval bool NamedByOwnType() {
    if constexpr (requires { &T::TypeName; T::typeName; })
        return IsOwnComponentOf<typename DeclaringClass<decltype(&T::TypeName)>::type, T>::value;
    else return false;
}

template <class T>
T* As(Component* c) {
    if constexpr (NamedByOwnType<T>()) {
        if (c->TypeName() == T::typeName.data()) return static_cast<T*>(c);
        if constexpr (std::is_final_v<T>) return nullptr;
    }
    return dynamic_cast<T*>(c);
}

}  // namespace ComponentLookup

template <class T>
T* GameObject::GetComponent() const {
    // The transform is always the first component and is never destroyed alone.
    if constexpr (std::is_same_v<T, Transform>) return transformComponent;
    for (const auto& c : components)
        if (auto* t = ComponentLookup::As<T>(c.get()); t && !c->doomed) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components)
        if (auto* t = ComponentLookup::As<T>(c.get()); t && !c->doomed) out.push_back(t);
}

template <class T>
T* GameObject::Find(const GameObject& go, bool includeInactive) {
    if (!includeInactive && !go.activeTree) return nullptr;
    if (T* t = go.GetComponent<T>()) return t;
    for (size_t i = 0; i < go.ChildCount(); ++i)
        if (T* t = Find<T>(*go.Child(i), includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::Collect(const GameObject& go, std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !go.activeTree) return;
    go.GetComponents<T>(out);
    for (size_t i = 0; i < go.ChildCount(); ++i) Collect<T>(*go.Child(i), out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return Find<T>(*this, includeInactive);
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    Collect<T>(*this, out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->Parent())
        if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

template <class T>
Object* PickRefTarget(GameObject& object) {
    if constexpr (std::is_same_v<T, GameObject>) return &object;
    else return object.GetComponent<T>();
}

template <class T>
const RefTarget& RefTargetOf() {
    static const RefTarget target{ComponentOrObjectName<T>(), &PickRefTarget<T>};
    return target;
}

// Users of scene objects use their transforms too.
#include "platform/scene/Transform.h"
