#pragma once
// Data of an animation controller: one integer parameter whose value picks the clip to play.
// Shared by every animator that uses it, and never changed once loaded.

#include "platform/anim/AnimationClip.h"

#include <string>
#include <vector>

class AnimatorController {
public:
    struct State {
        int code = 0;                    // the parameter's value that plays the clip
        AnimationClip clip;
    };

    std::string name;                    // where it came from, for log lines
    std::string parameter;               // empty in a controller that failed to load
    int defaultValue = 0;                // the parameter's value until an animator sets it
    std::vector<State> states;           // codes unique

    bool empty() const { return states.empty(); }
    int IndexOf(int code) const;         // -1 when no clip has the code
    int DefaultIndex() const;            // the default value's clip, else the first; -1 when empty
};
