#pragma once
// The seven-day sign-in calendar. When the opening fly-over ends, Sign decides whether today is a
// new day (by the calendar date of the last claim, in the device's culture and local time): a new
// day resets the daily missions and opens the panel, which offers today's reward plainly or
// doubled after a rewarded ad. Day 7 also pays an energy bonus one second later. After day 7, or
// 48 hours or more after the last claim (either way in time), the calendar starts again at day 1.
// A day is claimed at most once, whichever claim buttons are pressed.

#include "game/hud/PlotListener.h"
#include "platform/locale/LocalDateTime.h"
#include "platform/scene/All.h"

#include <optional>
#include <string>
#include <vector>

class SignIn final : public ComponentOf<SignIn>, public PlotListener {
public:
    // The world's component, stored at creation.
    static SignIn* Instance(const World& world) { return world.slots.Get<SignIn>(); }

    void Sign();                               // the daily check, once the opening fly-over ends
    void PlotOver() override { Sign(); }       // the HUD's word that it has ended
    void ShowSign();                           // opens the panel
    void SignBtnOnClick();                     // claims today
    void SignDoubleBtnOnClick();               // asks for a rewarded ad of purpose Sign
    void SignDoubleBtnOnClickAd();             // that ad's reward: claims today doubled
    void Seven();                              // day 7's energy bonus
    void DoubleSeven();                        // the same, doubled

    int signNum = 0;                           // days claimed in this calendar
    LocalDateTime today;                       // when Sign ran; a claim in this run is dated with it
    std::optional<LocalDateTime> signData;     // the last claim; none when never claimed or unreadable
    bool isSameDay = false;                    // today has been claimed
    std::vector<Ref<GameObject>> signBtn;      // days 1 to 7, each with a SignInBtn

    FIELDS(SignIn, signBtn)

protected:
    void Awake() override;                     // registers, as the HUD's plot listener and the Sign ad's reward too
    void OnDestroy() override;                 // empties its world's slot, so it never dangles

private:
    int GetSignNum() const;
    std::optional<LocalDateTime> GetSignData();
    void SetSignNum(int value);
    void SetSignData(const LocalDateTime& value);
    bool IsSameDay() const;
    bool Clea();                               // whether the calendar starts again
    void UpdateSignBtn();
    void Claim(int times);                     // a claim of today paying `times` the reward
    void PayBonus(int times);

    bool checked = false;                      // Sign has run in this scene
    std::string unreadable;                    // the stored text last reported as unreadable
};
