#pragma once
// A touch screen's fingers as pointers of the event system: each finger held gets its own small
// pointer id (1 and up; 0 is the mouse's) from its press to its lift, whatever id its device gave it.

#include "platform/ui/EventSystem.h"

#include <array>
#include <utility>

class FingerPointers {
public:
    static constexpr size_t most = EventSystem::maxPointers - 1;   // beside the mouse

    // The pointer of a finger pressing now; 0 when it is held already or as many as most are.
    int Press(long long finger) {
        if (Held(finger)) return 0;
        for (size_t i = 0; i < most; ++i)
            if (!held[i]) {
                held[i] = true;
                fingers[i] = finger;
                return int(i) + 1;
            }
        return 0;
    }
    int Held(long long finger) const {       // its pointer, 0 when not held
        for (size_t i = 0; i < most; ++i)
            if (held[i] && fingers[i] == finger) return int(i) + 1;
        return 0;
    }
    int Lift(long long finger) {             // its pointer, 0 when not held
        const int pointer = Held(finger);
        if (pointer) held[size_t(pointer - 1)] = false;
        return pointer;
    }
    bool any() const {
        for (bool h : held)
            if (h) return true;
        return false;
    }
    // Each held finger's pointer, then none is held.
    template <class Call>
    void LiftAll(Call call) {
        for (size_t i = 0; i < most; ++i)
            if (std::exchange(held[i], false)) call(int(i) + 1);
    }

private:
    std::array<long long, most> fingers{};
    std::array<bool, most> held{};
};
