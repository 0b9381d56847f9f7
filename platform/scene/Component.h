#pragma once
// A behaviour attached to a scene object. The world calls its hooks in this order:
//   Awake        once, when the object is first active in the hierarchy
//   OnEnable     each time it becomes enabled and active
//   Start        once, before its first physics step or update
//   FixedUpdate  every physics step;  Update every frame;  LateUpdate after all updates
//   OnDisable    each time it stops being enabled and active
//   OnDestroy    once, at the end of the frame of its destruction (only if it was awoken)

#include "platform/base/Fields.h"
#include "platform/base/Object.h"
#include "platform/base/Ref.h"
#include "platform/time/Routine.h"
#include "platform/time/Scheduler.h"

#include <array>
#include <concepts>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

// The hooks the world calls on every live component, each from a list of its own.
enum class FrameHook : uint8_t { FixedUpdate, Update, LateUpdate, Count };

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return owner; }   // the owner outlives its components
    Transform* transform() const;
    World& world() const;

    bool enabled() const { return enabledSelf; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool IsDoomed() const { return doomed; }           // destroyed; gone at the end of the frame
    bool HookPaused(FrameHook hook) const { return hooksPaused & (1u << size_t(hook)); }  // PauseHook below

    template <class T> T* GetComponent() const;

    // Delayed calls of one of this component's own methods; they survive deactivation and die
    // with the component.
    template <class T> void Invoke(void (T::*method)(), float seconds);
    template <class T> void InvokeRealtime(void (T::*method)(), float seconds);
    template <class T> void CancelInvoke(void (T::*method)());
    template <class T> bool IsInvoking(void (T::*method)()) const;
    void CancelInvoke();

    // Waiting routines; they stop when the object is deactivated or destroyed.
    // A template only so that the world need be whole just where a routine is started: the start
    // is inline down to the scheduler.
    template <std::same_as<Routine> R>
    RoutineHandle StartCoroutine(R routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // A method called by name (animation events, messages). True when this component has it.
    virtual bool SendMessage(std::string_view method) { return false; }

    // Physics notices, delivered in the physics step.
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnParticleCollision(GameObject* other) {}

    virtual void VisitFields(FieldVisitor& visitor) {}
    // What RANGES of a class declares; none here.
    static constexpr std::span<const NamedFieldRange> fieldRanges{};
    virtual const char* TypeName() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;  // a fresh component with the same fields

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() { ClassHooksDropped() |= noStart; }  // learnt like the hooks below
    // Left as they are, the per-frame hooks tell the world the class has none, so it stops calling.
    virtual void FixedUpdate() { DropHook(FrameHook::FixedUpdate); }
    virtual void Update() { DropHook(FrameHook::Update); }
    virtual void LateUpdate() { DropHook(FrameHook::LateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void CopyFieldsFrom(const Component& source) {}
    // A component whose hook has nothing to do for a while keeps its place in the hook's list and
    // is passed by until it resumes (within the walk under way too, if its place is still ahead).
    void PauseHook(FrameHook hook);
    void ResumeHook(FrameHook hook);

private:
    void DropHook(FrameHook hook);
    // Bits of FrameHook this object's class turned out not to have, learnt once for all its
    // objects: one enabled later never joins those lists.
    virtual uint8_t& ClassHooksDropped() = 0;
    // Beside those bits: the class has no Start, so one with none of the hooks either waits for none.
    static constexpr uint8_t noStart = uint8_t(1u << size_t(FrameHook::Count));
    Scheduler& GetScheduler() const;
    // The same, inline, for the templates that make delayed calls and routines: dependent on
    // their parameter, so that the world need be whole only where they are used.
    template <class Dependent>
    Scheduler& SchedulerOf() const {
        using Owner = std::conditional_t<sizeof(Dependent) != 0, GameObject, void>;
        return static_cast<const Owner*>(owner)->world().scheduler;
    }
    [[gnu::cold, gnu::noinline]] void RefuseRoutine() const;
    // A template, so that the owner's class need only be whole where it is used.
    template <class G>
    static bool ActiveOwner(const G* owner) { return owner->activeInHierarchy(); }

    friend class GameObject;
    friend class World;
    template <class T, class B> friend class ComponentOf;

    GameObject* owner = nullptr;
    RoutineOwner routines;
    bool enabledSelf = true;
    bool awoken = false;
    bool started = false;
    bool live = false;            // OnEnable ran and OnDisable has not
    bool startQueued = false;
    bool doomed = false;          // destruction asked; takes effect at the end of the frame
    bool destroyHooked = false;   // OnDestroy ran
    uint8_t hooksPaused = 0;      // bits of FrameHook passed by in the walks
    std::array<int32_t, size_t(FrameHook::Count)> hookSlot{-1, -1, -1};  // in the world's hook lists
};

// The name of a type as the compiler spells it, without namespaces ("Good", "Main::X" -> "X").
template <class T>
constexpr std::string_view TypeNameOf() {
    constexpr std::string_view pretty = __PRETTY_FUNCTION__;
    constexpr size_t open = pretty.find("T = ") + 4;
    constexpr std::string_view full = pretty.substr(open, pretty.find_first_of(";]", open) - open);
    constexpr size_t colon = full.rfind("::");
    return colon == std::string_view::npos ? full : full.substr(colon + 2);
}

// Base of every concrete component: gives it its type name and its copy.
template <class T, class B = Component>
class ComponentOf : public B {
public:
    using Base = B;
    const char* TypeName() const override { return typeName.data(); }
    uint8_t& ClassHooksDropped() override { return classHooksDropped; }
    std::unique_ptr<Component> Clone() const override {
        auto copy = std::make_unique<T>();
        static_cast<ComponentOf&>(*copy).CopyFieldsFrom(*this);
        return copy;
    }

private:
    static inline uint8_t classHooksDropped = 0;   // a property of the class, so shared by every world
    static constexpr auto typeNameArray = [] {
        constexpr std::string_view name = TypeNameOf<T>();
        std::array<char, name.size() + 1> text{};
        for (size_t i = 0; i < name.size(); ++i) text[i] = name[i];
        return text;
    }();

public:
    static constexpr std::string_view typeName{typeNameArray.data(), typeNameArray.size() - 1};
};

// Binds methods to names for SendMessage: MESSAGES(PlayerManager, Tap, Bullet). Like FIELDS, it
// goes where the class's public members are and leaves the access as it finds it.
#define SMASH_MESSAGE_CASE(m) \
    if (method == #m) {       \
        m();                  \
        return true;          \
    }
#define MESSAGES(Class, ...)                                      \
    bool SendMessage(std::string_view method) override {          \
        SMASH_FOR_EACH(SMASH_MESSAGE_CASE, __VA_ARGS__)           \
        return Base::SendMessage(method);                         \
    }

// Inline down to the timing wheel: components post delayed calls often, and from their own methods.
template <class T>
[[gnu::always_inline]] inline void Component::Invoke(void (T::*method)(), float seconds) {
    SchedulerOf<T>().Call(BoundCall<>::OfId<T, T>(Id(), method), seconds, false);
}

template <class T>
[[gnu::always_inline]] inline void Component::InvokeRealtime(void (T::*method)(), float seconds) {
    SchedulerOf<T>().Call(BoundCall<>::OfId<T, T>(Id(), method), seconds, true);
}

template <class T>
void Component::CancelInvoke(void (T::*method)()) {
    const MethodBits bits = MethodBits::Of(method);
    GetScheduler().Cancel(Id(), &bits);
}

template <class T>
bool Component::IsInvoking(void (T::*method)()) const {
    const MethodBits bits = MethodBits::Of(method);
    return GetScheduler().IsPending(Id(), &bits);
}

// Templates of Component above need the whole scene object.
#include "platform/scene/GameObject.h"

// Inline: routines are started in bursts, and the refusal is the rare path.
template <std::same_as<Routine> R>
[[gnu::always_inline]] inline RoutineHandle Component::StartCoroutine(R routine) {
    if (!ActiveOwner(owner) || doomed) [[unlikely]] {
        RefuseRoutine();
        return {};
    }
    return SchedulerOf<R>().Start(routines, std::move(routine));
}
