#pragma once
// One notification of an ad object: a few listeners, each a component's method named by the
// component's id, so a listener that is gone is skipped and none is ever called on a destroyed
// component. It holds its listeners in place and never allocates.

#include "platform/ads/AdNotice.h"
#include "platform/base/Object.h"

#include <array>
#include <cstring>
#include <type_traits>

class Component;

class AdEvent {
public:
    static constexpr int capacity = 4;

    // False when the event is full or the target is none.
    template <class T>
    bool AddListener(T* target, void (T::*method)(const AdNotice&)) {
        static_assert(std::is_base_of_v<Component, T>, "a listener belongs to a component");
        if (!target || !method || count == capacity) return false;
        Listener& entry = listeners[size_t(count++)];
        entry.target = static_cast<const Object*>(target)->Id();
        static_assert(sizeof(method) <= sizeof(entry.method));
        std::memcpy(entry.method, &method, sizeof method);
        entry.call = [](Object* object, const unsigned char* bytes, const AdNotice& notice) {
            void (T::*m)(const AdNotice&);
            std::memcpy(&m, bytes, sizeof m);
            (static_cast<T*>(object)->*m)(notice);
        };
        return true;
    }
    void RemoveAllListeners() { count = 0; }
    int ListenerCount() const { return count; }

    // Call on a copy: a listener may change the event, or let its ad object go.
    void Invoke(const AdNotice& notice) const {
        for (int i = 0; i < count; ++i) {
            const Listener& entry = listeners[size_t(i)];
            if (Object* object = Object::Resolve(entry.target)) entry.call(object, entry.method, notice);
        }
    }

private:
    struct Listener {
        ObjectId target;
        alignas(8) unsigned char method[16]{};
        void (*call)(Object*, const unsigned char*, const AdNotice&) = nullptr;
    };
    std::array<Listener, capacity> listeners{};
    int count = 0;
};
