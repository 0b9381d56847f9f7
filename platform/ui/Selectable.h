#pragma once
// Base of the controls a player presses (buttons, toggles). Pressing one that is interactable
// makes it the event system's selected control; pressing anything else clears the selection.

#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    using Base = Component;

    bool interactable = true;
    Ref<Graphic> targetGraphic;                  // tinted by the renderer while not interactable

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool IsPressed() const { return pressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    FIELDS(Selectable, interactable, targetGraphic)

protected:
    void OnDisable() override { pressed = false; }

private:
    bool pressed = false;
};
