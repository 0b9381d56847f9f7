/*
 * Builds the sign-in calendar of seven day cards and two claim buttons. Build works out each
 * card's place and calls Day, which puts a SignInBtn on the card and creates its texts and
 * pictures, with Amount adding what the day pays. Given a SignIn, Build also refills its signBtn
 * list in day order and connects both claims; without one the panel looks the same but its claims
 * get no listener here.
 */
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

namespace {

// What each day pays, as the calendar has it; day 7 adds energy a second later.
constexpr ResourceType dayResource[7] = {ResourceType::Money, ResourceType::RedOre, ResourceType::YellowOre,
                                         ResourceType::Gear,  ResourceType::Energy, ResourceType::Money,
                                         ResourceType::Money};

// One amount of the day: the resource's picture over "x" and the number.
void Amount(World& world, SignInBtn* button, Transform* num, ResourceType type, float x) {
    Decor(world, "Image", num, Sprites::Resource(type), center, Vector2(x, 26), Vector2(80));
    Text* goal = Label(world, "goal", num, center, Vector2(x, -50), Vector2(180, 50), 34, nullptr, "x0");
    goal->fontStyle = FontStyle::Bold;
    // Entries follow the order of the calls, so on day 7 goal[0] is the money and goal[1] the
    // energy.
    button->goal.emplace_back(goal);
}

GameObject* Day(World& world, Transform* panel, int day, Vector2 at, Vector2 size) {
    Image* face = Picture(world, std::to_string(day), panel, Sprites::daySlot, top, at, size);
    Transform* slot = face->transform();
    SignInBtn* button = face->gameObject()->AddComponent<SignInBtn>();
    Label(world, "dayText", slot, top, Vector2(0, -10), Vector2(size.x - 20, 44), 30)->fontStyle = FontStyle::Bold;
    RectTransform* num = Box(world, "num", slot, center, Vector2(0, -22), Vector2(size.x - 20, 170));
    // Days count from 1 and the table from 0, so day 5 reads entry 4, Energy.
    if (day < 7) {
        Amount(world, button, num->transform(), dayResource[day - 1], 0);
    } else {
        // The labels are 180 wide, so centres 200 apart leave a gap of 20 between the two amounts.
        Amount(world, button, num->transform(), ResourceType::Money, -100);
        Amount(world, button, num->transform(), ResourceType::Energy, 100);
    }
    Decor(world, "hook", slot, Sprites::check, center, Vector2(0, -20), Vector2(96), false);
    // Comes after the children are made, since the binding finds them by name under the slot;
    // renaming "dayText", "num" or "hook" would break it.
    FieldBinding::BindByName(*button, {slot});
    button->notSigned = Sprites::daySlot;
    button->signing = Sprites::daySigning;
    button->signedImg = Sprites::daySigned;
    return face->gameObject();
}

}  // namespace

GameObject* Build(World& world, Transform* canvas, SignIn* signIn, Button*& doubleClaim) {
    GameObject* sign = Panel(world, "sign", canvas, Vector2(960, 960));
    Transform* t = sign->transform();
    Title(world, sign, Term::SignTitle);
    Label(world, "Hint", t, top, Vector2(0, -82), Vector2(880, 60), 32, Term::SignHint);
    // Emptied first so that entry 0 is day 1 again when the panel is built anew, instead of the
    // new cards following the old ones.
    if (signIn) signIn->signBtn.clear();
    // Days 1 to 4 in the first row; 5, 6 and a wide day 7 in the second. Each is named with its day.
    const Vector2 daySize(200, 250);
    for (int day = 1; day <= 7; ++day) {
        const bool first = day <= 4;
        const float column = float(first ? day - 1 : day - 5);
        // Columns are 230 apart: day 3 is at -345 + 460 = 115 and day 6 at -115 in the lower row.
        // Day 7 is centred on 230, between the third and fourth columns (115 and 345), and its
        // width of 430 covers both cards and the gap of 30.
        const Vector2 at = day < 7 ? Vector2(-345.0f + 230.0f * column, first ? -160.0f : -430.0f) : Vector2(230, -430);
        GameObject* face = Day(world, t, day, at, day < 7 ? daySize : Vector2(430, 250));
        if (signIn) signIn->signBtn.emplace_back(face);
    }
    Button* claim = Press(world, "SignBtnOnClick", t, Sprites::button, bottom, Vector2(-200, 50), Term::SignClaim);
    // Set with or without a signIn, so the caller gets the button either way.
    doubleClaim = AdPress(world, "SignDoubleBtnOnClick", t, bottom, Vector2(200, 50), Term::SignDoubleClaim);
    if (signIn) {
        claim->onClick.AddListener(signIn, &SignIn::SignBtnOnClick);
        doubleClaim->onClick.AddListener(signIn, &SignIn::SignDoubleBtnOnClick);
    }
    return sign;
}

}  // namespace SignInPanel
