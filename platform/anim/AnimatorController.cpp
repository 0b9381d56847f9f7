/*
 * Finds the clip for a parameter value by linear search; the default lookup builds on that.
 */
#include "platform/anim/AnimatorController.h"

int AnimatorController::IndexOf(int code) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].code == code) return int(i);
    return -1;
}

int AnimatorController::DefaultIndex() const {
    const int index = IndexOf(defaultValue);
    return index >= 0 || states.empty() ? index : 0;
}
