#pragma once
// The seven-day sign-in calendar. The rest of its behaviour comes with the meta subsystem.

#include "platform/scene/All.h"

class SignIn : public ComponentOf<SignIn> {
public:
    static inline SignIn* Instance = nullptr; // the component, stored at creation

    void Sign();                              // the daily check, once the opening fly-over ends
    void SignDoubleBtnOnClickAd();            // reward of the doubled claim's ad: today's reward twice

protected:
    void Awake() override;
    void OnDestroy() override;                // empties Instance, so it never dangles
};
