#pragma once
// The sign-in panel "sign": seven day buttons named 1 to 7, each with its SignInBtn ("dayText",
// the amount group "num" with its "goal" texts, the check mark "hook"), and the claim buttons
// "SignBtnOnClick" and "SignDoubleBtnOnClick" (a rewarded ad). The day buttons and both claims
// are bound to signIn, when there is one.

#include "platform/scene/All.h"

class Button;
class SignIn;

namespace SignInPanel {

GameObject* Build(World& world, Transform* canvas, SignIn* signIn, Button*& doubleClaim);

}  // namespace SignInPanel
