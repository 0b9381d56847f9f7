#pragma once
// One notification of an ad object: a few listeners, each a component's method named by the
// component's id, so a listener that is gone is skipped and none is ever called on a destroyed
// component. It holds its listeners in place and never allocates.

#include "platform/ads/AdNotice.h"
#include "platform/base/BoundCall.h"

#include <array>
#include <type_traits>

class Component;

class AdEvent {
public:
    static constexpr int capacity = 4;

    // False when the event is full or the target is none.
    template <class T>
    bool AddListener(T* target, void (T::*method)(const AdNotice&)) {
        static_assert(std::is_base_of_v<Component, T>, "a listener belongs to a component");
        if (count == capacity) return false;
        const Listener call = Listener::Of(target, method);
        if (!call) return false;
        listeners[size_t(count++)] = call;
        return true;
    }
    void RemoveAllListeners() { count = 0; }
    int ListenerCount() const { return count; }

    // Call on a copy: a listener may change the event, or let its ad object go.
    void Invoke(const AdNotice& notice) const {
        for (int i = 0; i < count; ++i) {
            listeners[size_t(i)].Invoke(notice);
        }
    }

private:
    using Listener = BoundCall<const AdNotice&>;
    std::array<Listener, capacity> listeners{};
    int count = 0;
};
