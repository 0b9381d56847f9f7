#pragma once
// The actions a control runs (a button's click, a toggle's change). An action is a component's
// method, a function bound to the component it belongs to, or a free function. The first two name
// their component by weak reference and are skipped once it is gone, so a lambda capturing `this`
// is safe only in its bound form:
//     button->onClick.AddListener(this, &Pad::OpenDialog);
//     button->onClick.AddListener(this, [this] { OpenDialog(); });
// Method actions are the kind that copies of a template keep (pointing at the copy's own component
// when they pointed inside the template). Actions added or removed while the event runs take
// effect from its next run. An event keeps the room it has had: removing listeners and adding
// as many again never allocates, and Reserve makes that room before the first one is added.

#include "platform/base/BoundCall.h"
#include "platform/scene/Component.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

using ListenerId = uint32_t;

template <class... Args>
class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    ListenerId AddListener(std::function<void(Args...)> action);                  // captures no component
    ListenerId AddListener(Component* owner, std::function<void(Args...)> action);
    template <class T> ListenerId AddListener(T* target, void (T::*method)(Args...));
    bool RemoveListener(ListenerId id);
    template <class T> bool RemoveListener(T* target, void (T::*method)(Args...));
    void RemoveAllListeners();
    void Reserve(size_t count);       // room for count listeners at once
    size_t ListenerCount() const;
    void Invoke(Args... args);

    // For the component holding the event: copies and field visits of the method actions.
    void CopyMethodListenersFrom(const UiEvent& other);
    void VisitTargets(FieldVisitor& visitor, const char* name);

private:
    struct Listener {
        ListenerId id = 0;
        std::function<void(Args...)> action;
        Ref<Component> owner;                  // of a bound action
        BoundCall<Args...> method;             // a method action, instead of the action
        bool removed = false;
    };
    void Drop(Listener& entry);
    void Compact();
    std::unique_ptr<Listener> Box();

    // Boxed, so an action that adds listeners while running is not moved under itself.
    std::vector<std::unique_ptr<Listener>> listeners;
    std::vector<std::unique_ptr<Listener>> spare;       // boxes of removed listeners, for reuse
    ListenerId nextId = 1;
    int running = 0;
    bool holes = false;
};

template <class... Args>
ListenerId UiEvent<Args...>::AddListener(std::function<void(Args...)> action) {
    if (!action) return 0;
    auto entry = Box();
    entry->id = nextId++;
    entry->action = std::move(action);
    listeners.push_back(std::move(entry));
    return listeners.back()->id;
}

template <class... Args>
ListenerId UiEvent<Args...>::AddListener(Component* owner, std::function<void(Args...)> action) {
    if (!owner || !action) return 0;
    const ListenerId id = AddListener(std::move(action));
    listeners.back()->owner = owner;
    return id;
}

template <class... Args>
template <class T>
ListenerId UiEvent<Args...>::AddListener(T* target, void (T::*method)(Args...)) {
    static_assert(std::is_base_of_v<Component, T>, "a method action belongs to a component");
    const BoundCall<Args...> call = BoundCall<Args...>::Of(target, method);
    if (!call) return 0;
    auto entry = Box();
    entry->id = nextId++;
    entry->method = call;
    listeners.push_back(std::move(entry));
    return listeners.back()->id;
}

template <class... Args>
bool UiEvent<Args...>::RemoveListener(ListenerId id) {
    for (auto& entry : listeners)
        if (!entry->removed && entry->id == id) {
            Drop(*entry);
            Compact();
            return true;
        }
    return false;
}

template <class... Args>
template <class T>
bool UiEvent<Args...>::RemoveListener(T* target, void (T::*method)(Args...)) {
    if (!target) return false;
    const MethodBits packed = MethodBits::Of(method);
    const ObjectId owner = static_cast<Object*>(target)->Id();
    bool found = false;
    for (auto& entry : listeners)
        if (!entry->removed && entry->method && entry->method.Owner() == owner && entry->method.Calls(packed)) {
            Drop(*entry);
            found = true;
        }
    Compact();
    return found;
}

template <class... Args>
void UiEvent<Args...>::RemoveAllListeners() {
    for (auto& entry : listeners) Drop(*entry);
    Compact();
}

template <class... Args>
void UiEvent<Args...>::Reserve(size_t count) {
    listeners.reserve(count);
    size_t boxes = listeners.size() + spare.size();
    spare.reserve(std::max(count, boxes));
    for (; boxes < count; ++boxes) spare.push_back(std::make_unique<Listener>());
}

template <class... Args>
size_t UiEvent<Args...>::ListenerCount() const {
    size_t n = 0;
    for (const auto& entry : listeners) n += entry->removed ? 0 : 1;
    return n;
}

template <class... Args>
void UiEvent<Args...>::Invoke(Args... args) {
    ++running;
    // Those added by an action wait for the next run.
    for (size_t i = 0, n = listeners.size(); i < n; ++i) {
        Listener& entry = *listeners[i];
        if (entry.removed) continue;
        if (entry.method) entry.method.Invoke(args...);            // skipped once its component is gone
        else if (!entry.owner.Id() || entry.owner) entry.action(args...);
    }
    --running;
    Compact();
}

template <class... Args>
void UiEvent<Args...>::CopyMethodListenersFrom(const UiEvent& other) {
    RemoveAllListeners();
    for (const auto& entry : other.listeners)
        if (!entry->removed && entry->method) {
            auto copy = Box();
            copy->id = nextId++;
            copy->method = entry->method;
            listeners.push_back(std::move(copy));
        }
}

template <class... Args>
void UiEvent<Args...>::VisitTargets(FieldVisitor& visitor, const char* name) {
    for (auto& entry : listeners)
        if (!entry->removed && entry->method) {
            Ref<Component> target;
            target.SetId(entry->method.Owner());
            visitor.VisitRef(name, target, RefTargetOf<Component>());
            entry->method.SetOwner(target.Id());
        }
}

template <class... Args>
void UiEvent<Args...>::Drop(Listener& entry) {
    // A running action may be the one removed: it stays alive until the run is over.
    entry.removed = true;
    holes = true;
}

template <class... Args>
void UiEvent<Args...>::Compact() {
    if (running > 0 || !holes) return;
    // Removed boxes are kept for the next listener: dialogs rebind theirs at every opening.
    for (auto& entry : listeners)
        if (entry->removed) {
            *entry = Listener{};
            spare.push_back(std::move(entry));
        }
    std::erase(listeners, nullptr);
    holes = false;
}

template <class... Args>
std::unique_ptr<typename UiEvent<Args...>::Listener> UiEvent<Args...>::Box() {
    if (spare.empty()) {
        // Every box may be removed at once: the spare list holds room for all of them.
        const size_t boxes = listeners.size() + 1;
        if (spare.capacity() < boxes) spare.reserve(std::max(boxes, 2 * spare.capacity()));
        return std::make_unique<Listener>();
    }
    std::unique_ptr<Listener> entry = std::move(spare.back());
    spare.pop_back();
    return entry;
}
