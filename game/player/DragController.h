#pragma once
// The joystick knob, a child of the base ("RemoteBg/Core" under the touch area). It keeps the
// joystick state and copies its own offset inside the base every frame; the hero steers by that
// offset's direction. Positions of knob and base are screen pixels (a screen-space canvas).
//
// A press on the knob measures the drag from the base's home position. A press elsewhere in the
// touch area goes to DragBgController, which moves the base to the finger and steers the knob
// through Place.

#include "game/player/ConfigEnum.h"
#include "platform/scene/All.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"

class DragController final : public ComponentOf<DragController>,
                       public IPointerDownHandler,
                       public IDragHandler,
                       public IEndDragHandler,
                       public IPointerUpHandler {
public:
    float Horizontal() const { return horizontal; }
    float Vertical() const { return vertical; }
    void SetHorizontal(float h) { horizontal = h; }   // the next frame's copy replaces it
    void SetVertical(float v) { vertical = v; }

    // The pointer that pressed the joystick (knob or touch area) keeps it until it lifts; another
    // finger's press, drag and release pass it by. Take: whether a press may have it (it is free,
    // or its holder has lifted), and if so it is the press's. Holds: an event of the holder's.
    bool Take(const PointerEventData& press);
    bool Holds(const PointerEventData& event) const { return event.pointerId == holder; }

    void Down();                                  // knob and base shown at opacity 0.7
    void Up();                                    // both invisible
    // The knob follows the pointer within maxRadius of centre and sticks to the rim beyond it.
    // maxRadius is in the base's own units and the distance in pixels: no conversion, by design.
    void Place(Vector2 centre, Vector2 pointer);

    float maxRadius = 100;                        // half the base's width from the first frame on
    Vector2 moveBackPos{0};                       // the base's home (world x, y); it returns there
    ConfigEnum downType = ConfigEnum::Default;    // the joystick state

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    FIELDS(DragController, maxRadius, moveBackPos, downType)
    RANGES(DragController, {"maxRadius", FieldRange::Above(0)})

protected:
    void Start() override;                        // measures the base
    void Update() override;                       // copies the knob's offset

private:
    void Stop();                                  // back to the centre of the base at home, hidden
    void Tint(float alpha);

    int holder = 0;                               // the pointer of the latest press taken
    float horizontal = 0;                         // knob's local x inside the base, raw
    float vertical = 0;                           // knob's local y
};
