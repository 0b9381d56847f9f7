#pragma once
// What fills the HUD's two blind-box dialogs when the HUD shows them, asked from below: the blind
// boxes (BlindBoxManager) implement it and provide it to the game model when they register.

class BlindBoxControl;
class GameObject;

class BlindBoxDialogs {
public:
    virtual void InitBlindBoxDialogData(BlindBoxControl* blindBox, GameObject* dialog) = 0;
    virtual void InitBlindBoxResultDialogData(BlindBoxControl* blindBox, GameObject* dialog) = 0;

protected:
    ~BlindBoxDialogs() = default;
};
