#pragma once
// An on/off control: a click flips it; its check mark graphic is shown while it is on.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class Toggle final : public ComponentOf<Toggle, Selectable>, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;                        // the check mark
    UiEvent<bool> onValueChanged;                // runs with the new value after each change

    bool isOn() const { return on; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& eventData) override;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void CopyFieldsFrom(const Component& source) override;
    void Start() override { ShowMark(); }

private:
    void ShowMark();
    bool on = true;
};
