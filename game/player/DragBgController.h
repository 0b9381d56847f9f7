#pragma once
// The touch area around the joystick: a press anywhere in it (off the knob) makes the base jump
// to the finger and steers the knob from there. On release the base goes home; only the end of
// a drag hides the joystick, so a plain tap leaves it visible at home.

#include "platform/scene/All.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"

class DragController;

class DragBgController final : public ComponentOf<DragBgController>,
                         public IPointerDownHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void Awake() override;                    // finds the base and the knob by name

private:
    Vector2 nowPos{0};                        // where the current press began, screen pixels
    Ref<DragController> drag;                 // the knob, "RemoteBg/Core"
    Ref<Transform> remoteBg;                  // the base, "RemoteBg"
};
