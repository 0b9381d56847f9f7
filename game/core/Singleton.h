#pragma once
// The per-type registry of the game's managers. The first instance of T registers at creation;
// a later one removes its own scene object at the end of the frame (its own creation work still
// runs once before that). Destroying the registered instance empties the slot.

#include "platform/scene/All.h"

// B: the component class T derives from through the registry, when it is not Component itself.
template <class T, class B = Component>
class Singleton : public ComponentOf<T, B> {
public:
    static T* Instance() { return instance; }
    static bool IsInitialized() { return instance != nullptr; }

protected:
    // Overrides call Singleton<T>::Awake() first, then do their own work.
    void Awake() override {
        if (instance && instance != this) {
            this->world().Destroy(this->gameObject());
            return;
        }
        instance = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    static inline T* instance = nullptr;  // emptied by OnDestroy, which every component gets before deletion
};
