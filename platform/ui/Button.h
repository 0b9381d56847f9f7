#pragma once
// A control that runs its click actions when pressed and released over it while interactable.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class Button final : public ComponentOf<Button, Selectable>, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void CopyFieldsFrom(const Component& source) override;
};
