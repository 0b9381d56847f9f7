#pragma once
// Fills the two blind-box dialogs and carries out their buttons: the purchase ("Yes"), taking
// the draw ("NoThanks"), and a fresh draw of the same box for a rewarded ad (the result's "Yes").
// Each dialog's action runs once per opening: a press during its closing animation does nothing.

#include "game/core/Singleton.h"
#include "game/hud/BlindBoxDialogs.h"

class BlindBoxManager final : public Singleton<BlindBoxManager>, public BlindBoxDialogs {
public:
    void InitBlindBoxDialogData(BlindBoxControl* blindBox, GameObject* dialog) override;   // the purchase dialog
    void OpenBlindBox(BlindBoxControl* blindBox);                                      // buys, opens the result
    void InitBlindBoxResultDialogData(BlindBoxControl* blindBox, GameObject* dialog) override;  // draws, fills the result
    int RandomBlindBoxResult(const BlindBoxControl* blindBox);                         // from cost - cost/2 to 2 cost - 1
    void ReceiveBlindBoxReward(BlindBoxControl* blindBox, int result);                 // pays the draw
    void RestartBlindBox(BlindBoxControl* blindBox);                                   // asks for the ad
    void RestartBlindBoxAd();          // the ad's reward: counts it, then a fresh draw
    void RestartBlindBoxCallback();    // closes the result; the fresh draw opens 1 s later (Open)
    void Open();                       // the fresh draw: free, and no purchase counted
    void PadLeft(BlindBoxControl* blindBox);  // the hero stepped off: its purchase dialog buys nothing more

    Ref<BlindBoxControl> chooseBlindBox;  // the pad whose result dialog asked for an ad

    static constexpr float freshDrawDelay = 1;  // game time

protected:
    void Awake() override;             // registers, as the HUD's dialog filler too, and hands the ad router its reward
    void Start() override;

private:
    // The dialogs' buttons, bound to this component.
    void BuyClick();
    void TakeClick();
    void AgainClick();

    Ref<BlindBoxControl> purchaseBox;  // the pad the purchase dialog was filled for, until bought or left
    Ref<BlindBoxControl> resultBox;    // the pad of the draw on show, until taken or drawn afresh
    int drawn = 0;                     // that draw
};
