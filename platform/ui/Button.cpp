/*
 * Passes a click on to onClick if the button is interactable at that moment; field visits and
 * copies run the base class's part first.
 */
#include "platform/ui/Button.h"

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::VisitFields(FieldVisitor& visitor) {
    Selectable::VisitFields(visitor);
    onClick.VisitTargets(visitor, "onClick");
}

void Button::CopyFieldsFrom(const Component& source) {
    Selectable::CopyFieldsFrom(source);
    onClick.CopyMethodListenersFrom(static_cast<const Button&>(source).onClick);
}
