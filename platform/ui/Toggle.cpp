/*
 * Holds an on/off state whose setters show or hide the mark; a click goes through SetIsOn, which
 * also notifies listeners.
 */
#include "platform/ui/Toggle.h"

void Toggle::SetIsOn(bool value) {
    // Setting the current value again runs no listener.
    if (value == on) return;
    // State and mark are updated first, so listeners already see the new value.
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    on = value;
    ShowMark();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!on);
}

void Toggle::ShowMark() {
    if (Graphic* mark = graphic.Get()) mark->SetEnabled(on);
}

void Toggle::VisitFields(FieldVisitor& visitor) {
    Selectable::VisitFields(visitor);
    VisitField(visitor, "isOn", on);
    VisitField(visitor, "graphic", graphic);
    onValueChanged.VisitTargets(visitor, "onValueChanged");
}

void Toggle::CopyFieldsFrom(const Component& source) {
    Selectable::CopyFieldsFrom(source);
    const auto& from = static_cast<const Toggle&>(source);
    // Assigned directly, so copying runs no listener.
    on = from.on;
    graphic = from.graphic;
    onValueChanged.CopyMethodListenersFrom(from.onValueChanged);
}
