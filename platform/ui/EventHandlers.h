#pragma once
// The pointer events a component can take, one interface each. The event system looks for them
// on the topmost object under the pointer and, when it has none, on its nearest ancestor; only
// enabled components of active objects take events.
//   press:    OnPointerDown (hit object or nearest ancestor handling it)
//   move:     OnInitializePotentialDrag at the press, then OnBeginDrag once past the threshold and
//             OnDrag per move, to the nearest object handling drags from the press
//   release:  OnPointerUp to the pressed object, OnPointerClick if released over it,
//             then OnEndDrag to the dragged object

struct PointerEventData;

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
