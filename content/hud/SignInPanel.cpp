#include "content/hud/SignInPanel.h"

#include "content/FieldBinding.h"
#include "content/hud/HudKit.h"
#include "content/hud/Pictures.h"
#include "content/i18n/SceneTexts.h"
#include "game/meta/SignIn.h"
#include "game/meta/SignInBtn.h"
#include "platform/ui/All.h"

#include <string>

using namespace HudKit;

namespace SignInPanel {

GameObject* Build(World& world, Transform* canvas, SignIn* signIn, Button*& doubleClaim) {
    GameObject* sign = Panel(world, "sign", canvas, Vector2(960, 1200));
    Transform* t = sign->transform();
    Label(world, "Title", t, top, Vector2(0, -40), Vector2(800, 90), 56, Term::SignTitle);
    Label(world, "Hint", t, top, Vector2(0, -140), Vector2(860, 80), 34, Term::SignHint);
    if (signIn) signIn->signBtn.clear();
    // Days 1 to 6 in two rows of three, day 7 wide below them; each button is named with its day.
    for (int day = 1; day <= 7; ++day) {
        const int column = (day - 1) % 3, row = (day - 1) / 3;
        const Vector2 at =
            day < 7 ? Vector2(-250.0f + 250.0f * float(column), -260.0f - 290.0f * float(row)) : Vector2(0, -840);
        const Vector2 size = day < 7 ? Vector2(0) : Vector2(720, 200);
        Image* face = Picture(world, std::to_string(day), t, Sprites::daySlot, top, at, size);
        Transform* slot = face->transform();
        SignInBtn* button = face->gameObject()->AddComponent<SignInBtn>();
        Label(world, "dayText", slot, top, Vector2(0, -10), Vector2(200, 50), 30);
        RectTransform* num = Box(world, "num", slot, center, Vector2(0, -20), Vector2(day < 7 ? 200 : 600, 60));
        button->goal.emplace_back(Label(world, "goal", num->transform(), HudKit::left, Vector2(0), Vector2(200, 60), 34));
        if (day == 7)   // the energy bonus of the last day
            button->goal.emplace_back(
                Label(world, "goal", num->transform(), HudKit::left, Vector2(400, 0), Vector2(200, 60), 34));
        Picture(world, "hook", slot, Sprites::check, center, Vector2(0), Vector2(0), false)->raycastTarget = false;
        FieldBinding::BindByName(*button, {slot});
        button->notSigned = Sprites::daySlot;
        button->signing = Sprites::daySigning;
        button->signedImg = Sprites::daySigned;
        if (signIn) signIn->signBtn.emplace_back(face->gameObject());
    }
    Button* claim = Press(world, "SignBtnOnClick", t, Sprites::button, bottom, Vector2(-200, 60), Term::SignClaim);
    doubleClaim =
        Press(world, "SignDoubleBtnOnClick", t, Sprites::adButton, bottom, Vector2(200, 60), Term::SignDoubleClaim);
    // A rewarded-ad button's last child: shown while no ad can be watched.
    Picture(world, "AdMark", doubleClaim->transform(), Sprites::adMark, topRight, Vector2(10, 10), Vector2(0), false);
    if (signIn) {
        claim->onClick.AddListener(signIn, &SignIn::SignBtnOnClick);
        doubleClaim->onClick.AddListener(signIn, &SignIn::SignDoubleBtnOnClick);
    }
    return sign;
}

}  // namespace SignInPanel
