#pragma once
// One day button of the sign-in calendar, named with its day (1 to 7). Its look follows its
// state: not yet, today's claim (pulsing), or claimed (with a check mark).

#include "platform/scene/All.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

class SignInBtn final : public ComponentOf<SignInBtn> {
public:
    void UpdateSignBtn(int state);            // 0 not yet, 1 today, 2 claimed

    Ref<GameObject> hook;                     // the check mark of a claimed day
    Ref<GameObject> num;                      // the reward amount group
    std::string signedImg;                    // faces: claimed,
    std::string notSigned;                    // not yet,
    std::string signing;                      // and today's claim
    Ref<Text> dayText;                        // "Day 3"
    std::vector<Ref<Text>> goal;              // 0: the day's amount; 1, on day 7: the energy bonus
    Tween quence;                             // the pulse of today's button

    FIELDS(SignInBtn, hook, num, signedImg, notSigned, signing, dayText, goal)

protected:
    void OnDestroy() override { quence.Kill(); }

private:
    int Day() const;                          // from the name; 0 when it is not 1 to 7
    void Pulse();
    void ShowFace(const std::string& sprite);
};
