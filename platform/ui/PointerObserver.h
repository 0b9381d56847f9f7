#pragma once
// Told of each pointer event the event system takes, as it takes it: a front end recording the
// input of its session watches the events it hands in, whatever device they came from.

#include "platform/base/Math.h"

enum class PointerAction { Down, Move, Up, Cancel };

class PointerObserver {
public:
    virtual ~PointerObserver() = default;
    // screen: pixels, origin bottom-left; none for Cancel. pointerId: the mouse 0, each finger its own.
    virtual void Observe(PointerAction action, Vector2 screen, int pointerId) = 0;
};
