#pragma once
// The per-type registry of the game's managers, one per world: the first instance of T in a
// world registers at creation; a later one in the same world removes its own scene object at the
// end of the frame (its own creation work still runs once before that). Destroying the
// registered instance empties its world's slot. Each world has its own slot, so two worlds of
// one process never reach each other's managers.

#include "platform/scene/All.h"

// B: the component class T derives from through the registry, when it is not Component itself.
template <class T, class B = Component>
class Singleton : public ComponentOf<T, B> {
public:
    static T* Instance(const World& world) { return world.slots.Get<T>(); }
    static bool IsInitialized(const World& world) { return Instance(world) != nullptr; }

protected:
    // Overrides call Singleton<T>::Awake() first, then do their own work.
    void Awake() override {
        World& home = this->world();
        T* held = home.slots.Get<T>();
        if (held && held != this) {
            home.Destroy(this->gameObject());
            return;
        }
        home.slots.Set<T>(static_cast<T*>(this));
    }
    // Every component gets OnDestroy before deletion, so the slot never names a deleted one.
    void OnDestroy() override {
        World& home = this->world();
        if (home.slots.Get<T>() == this) home.slots.Set<T>(nullptr);
    }
};
