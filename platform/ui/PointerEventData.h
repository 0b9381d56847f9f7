#pragma once
// What a pointer handler is told: where the pointer is and what the current press touched.
// Objects are held by weak reference; one destroyed meanwhile reads as none.

#include "platform/base/Math.h"
#include "platform/base/Ref.h"

class GameObject;

struct PointerEventData {
    int pointerId = 0;                   // the mouse 0, each finger its own
    Vector2 position{0};                 // screen pixels, origin bottom-left
    Vector2 pressPosition{0};            // where the press began
    Vector2 delta{0};                    // since the previous event of this press
    Ref<GameObject> pointerCurrentRaycast;  // topmost hit under the pointer now
    Ref<GameObject> pointerPressRaycast;    // topmost hit when the press began
    Ref<GameObject> pointerPress;        // takes pointer up and click; cleared when a drag elsewhere begins
    Ref<GameObject> rawPointerPress;     // the hit of the press, handler or not
    Ref<GameObject> pointerDrag;         // takes begin, drag and end of drag
    bool dragging = false;               // past the drag threshold
    bool eligibleForClick = false;       // a release over pointerPress clicks
    bool useDragThreshold = true;        // a potential-drag handler may start drags at once
};
