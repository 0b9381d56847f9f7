/*
 * Takes a press only while interactable, marking it pressed before selecting the object; any
 * release clears the mark.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/EventSystem.h"

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed = true;
    world().Get<EventSystem>().SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerUp(PointerEventData&) { pressed = false; }
