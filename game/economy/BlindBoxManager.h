#pragma once
// Fills the two blind-box dialogs and carries out their buttons. The rest of its behaviour
// comes with the blind boxes.

#include "game/core/Singleton.h"

class BlindBoxControl;

class BlindBoxManager : public Singleton<BlindBoxManager> {
public:
    void InitBlindBoxDialogData(BlindBoxControl* blindBox, GameObject* dialog);        // the purchase dialog
    void InitBlindBoxResultDialogData(BlindBoxControl* blindBox, GameObject* dialog);  // draws, fills the result
};
