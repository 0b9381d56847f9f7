#pragma once
// One clip of an animation controller: how long it runs, whether it loops, and the methods it
// calls on its object's components at given moments. Times are whole ticks so that an event on
// a frame boundary fires in the same frame however the frames were summed.

#include "platform/time/Ticks.h"

#include <string>
#include <vector>

struct AnimationEvent {
    Ticks time = 0;                      // from the start of the clip, 0 to its length
    std::string function;                // sent to the object (GameObject::SendMessage)
};

struct AnimationClip {
    static constexpr Ticks minimumLength = 10'000;           // 0.01 s: keeps the loops of one frame few
    static constexpr Ticks maximumLength = 3'600'000'000;    // an hour

    std::string name;
    Ticks length = minimumLength;
    bool loop = false;                   // a clip that does not loop holds its last frame
    std::vector<AnimationEvent> events;  // in time order

    float lengthSeconds() const { return float(TicksToSeconds(length)); }
};
