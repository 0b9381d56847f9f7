#include "content/hud/Panels.h"

#include "content/hud/HudKit.h"
#include "content/hud/Pictures.h"
#include "content/i18n/SceneTexts.h"
#include "game/economy/UIManager.h"
#include "game/meta/MissionManager.h"
#include "platform/ui/All.h"

#include <string>

using namespace HudKit;

namespace {

// A rewarded-ad button's last child: shown while no ad can be watched.
void AdMark(World& world, Button* button) {
    Picture(world, "AdMark", button->transform(), Sprites::adMark, topRight, Vector2(10, 10), Vector2(0), false);
}

Text* Title(World& world, GameObject* panel, const char* term) {
    return Label(world, "Title", panel->transform(), top, Vector2(0, -40), Vector2(800, 90), 56, term);
}

Button* Close(World& world, GameObject* panel) {
    return Press(world, "Close", panel->transform(), Sprites::closeButton, topRight, Vector2(-20, -20));
}

}  // namespace

namespace Panels {

GameObject* Settings(World& world, Transform* canvas) {
    GameObject* set = Panel(world, "set", canvas, Vector2(900, 1000));
    Transform* t = set->transform();
    Title(world, set, Term::SettingsTitle);
    Close(world, set);
    const std::pair<const char*, const char*> switches[] = {
        {"Music", Term::SettingsMusic}, {"Sound", Term::SettingsSound}, {"Vibration", Term::SettingsVibration}};
    float y = -200;
    for (const auto& [name, term] : switches) {
        RectTransform* row = Box(world, std::string(name) + "Row", t, top, Vector2(0, y), Vector2(760, 110));
        Label(world, "Text", row->transform(), left, Vector2(0, 0), Vector2(400, 90), 44, term)
            ->rectTransform()
            ->SetPivot(Vector2(0, 0.5f));
        Press(world, name, row->transform(), Sprites::switchOn, topRight, Vector2(0, -19));
        y -= 140;
    }
    Button* language = Press(world, "Language", t, Sprites::button, top, Vector2(0, y - 20), Term::SettingsLanguage);
    Label(world, "languageText", language->transform(), bottom, Vector2(0, -60), Vector2(400, 60), 36);
    RectTransform* list = Box(world, "selectLanguage", t, top, Vector2(0, y - 200), Vector2(600, 360), false);
    const std::pair<const char*, const char*> rows[] = {
        {"CN", Term::SettingsLanguageCN}, {"EN", Term::SettingsLanguageEN}, {"TW", Term::SettingsLanguageTW}};
    float rowY = 0;
    for (const auto& [name, term] : rows) {
        Button* row = Press(world, name, list->transform(), Sprites::languageRow, top, Vector2(0, rowY), term);
        Picture(world, "hook", row->transform(), Sprites::check, HudKit::left, Vector2(20, 0));
        rowY -= 120;
    }
    return set;
}

GameObject* SignIn(World& world, Transform* canvas, Button*& doubleClaim) {
    GameObject* sign = Panel(world, "sign", canvas, Vector2(960, 1200));
    Transform* t = sign->transform();
    Title(world, sign, Term::SignTitle);
    Close(world, sign);
    Label(world, "Hint", t, top, Vector2(0, -140), Vector2(860, 80), 34, Term::SignHint);
    // Days 1 to 6 in two rows of three, day 7 wide below them; each button is named with its day.
    for (int day = 1; day <= 7; ++day) {
        const int column = (day - 1) % 3, row = (day - 1) / 3;
        const Vector2 at =
            day < 7 ? Vector2(-250.0f + 250.0f * float(column), -260.0f - 290.0f * float(row)) : Vector2(0, -840);
        const Vector2 size = day < 7 ? Vector2(0) : Vector2(720, 200);
        Button* slot = Press(world, std::to_string(day), t, Sprites::daySlot, top, at, nullptr, size);
        Label(world, "dayText", slot->transform(), top, Vector2(0, -10), Vector2(200, 50), 30);
        RectTransform* num = Box(world, "num", slot->transform(), center, Vector2(0, -20), Vector2(200, 60));
        Label(world, "goal", num->transform(), stretch, Vector2(0), Vector2(0), 34);
        Picture(world, "hook", slot->transform(), Sprites::check, center, Vector2(0), Vector2(0), false);
    }
    Press(world, "Claim", t, Sprites::button, bottom, Vector2(-200, 60), Term::SignClaim);
    doubleClaim = Press(world, "DoubleClaim", t, Sprites::adButton, bottom, Vector2(200, 60), Term::SignDoubleClaim);
    AdMark(world, doubleClaim);
    return sign;
}

GameObject* Missions(World& world, Transform* canvas, UIManager* ui) {
    GameObject* mission = Panel(world, "mission", canvas, Vector2(900, 1100));
    Transform* t = mission->transform();
    Title(world, mission, Term::MissionsTitle);
    Close(world, mission)->onClick.AddListener(ui, &UIManager::Mission);
    Label(world, "Hint", t, top, Vector2(0, -130), Vector2(800, 60), 32, Term::MissionsHint);
    // Rows are named 1 to 4: a row reads its index from its name.
    for (int row = 1; row <= 4; ++row) {
        Image* frame = Picture(world, std::to_string(row), t, Sprites::missionRow, top,
                               Vector2(0, -210.0f - 200.0f * float(row - 1)));
        Transform* r = frame->transform();
        frame->gameObject()->AddComponent<MissionManager>();
        Label(world, "taskText", r, topLeft, Vector2(30, -20), Vector2(480, 60), 34)->alignment =
            TextAnchor::MiddleLeft;
        Label(world, "rewardNum", r, topLeft, Vector2(520, -20), Vector2(120, 60), 34);
        Image* bar =
            Picture(world, "progressImg", r, Sprites::barFill, HudKit::left, Vector2(30, -40), Vector2(400, 24));
        bar->rectTransform()->SetPivot(Vector2(0, 0.5f));
        bar->type = ImageType::Filled;
        bar->fillMethod = FillMethod::Horizontal;
        bar->SetFillAmount(0);
        Label(world, "progress", r, HudKit::left, Vector2(440, -40), Vector2(140, 50), 30);
        Press(world, "get", r, Sprites::button, topRight, Vector2(-20, -30), Term::MissionsClaim, Vector2(220, 100));
        Button* skip = Press(world, "skip", r, Sprites::adButton, topRight, Vector2(-20, -30), Term::MissionsSkip,
                             Vector2(220, 100));
        AdMark(world, skip);
        RectTransform* mask = Box(world, "mask", r, stretch, Vector2(0), Vector2(0), false);
        mask->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
        Label(world, "Text", mask->transform(), stretch, Vector2(0), Vector2(0), 40, Term::MissionsCompleted);
    }
    return mission;
}

GameObject* BlindBox(World& world, Transform* canvas) {
    GameObject* dialog = Panel(world, "blindBox", canvas, Vector2(800, 700));
    Transform* t = dialog->transform();
    Title(world, dialog, Term::BlindBoxTitle);
    Label(world, "Prompt", t, top, Vector2(0, -150), Vector2(700, 70), 36, Term::BlindBoxPrompt);
    RectTransform* message = Box(world, "Message", t, center, Vector2(0, 20), Vector2(600, 140));
    RectTransform* content = Box(world, "Content", message->transform(), stretch);
    Picture(world, "Image", content->transform(), Sprites::Resources()[0], center, Vector2(-90, 0));
    Label(world, "Money", content->transform(), center, Vector2(60, 0), Vector2(200, 90), 56);
    Image* yes = Picture(world, "Yes", t, Sprites::button, bottom, Vector2(0, 60));
    yes->gameObject()->AddComponent<Button>()->targetGraphic = yes;
    Picture(world, "Image", yes->transform(), Sprites::Resources()[0], center, Vector2(-70, 0), Vector2(56, 56));
    Label(world, "Text", yes->transform(), center, Vector2(40, 0), Vector2(160, 80), 44);
    return dialog;
}

GameObject* BlindBoxResult(World& world, Transform* canvas, Button*& again) {
    GameObject* dialog = Panel(world, "blindBoxResult", canvas, Vector2(800, 800));
    Transform* t = dialog->transform();
    Title(world, dialog, Term::BlindBoxResultTitle);
    RectTransform* message = Box(world, "MessageContent", t, center, Vector2(0, 40), Vector2(700, 360));
    RectTransform* content = Box(world, "Content", message->transform(), stretch);
    const std::pair<const char*, const char*> lines[] = {{"Money", Term::BlindBoxResultSpent},
                                                         {"AddMoney", Term::BlindBoxResultWon}};
    float y = 90;
    for (const auto& [name, term] : lines) {
        Label(world, std::string(name) + "Caption", content->transform(), center, Vector2(-180, y), Vector2(300, 80),
              36, term);
        Text* amount = Label(world, name, content->transform(), center, Vector2(160, y), Vector2(200, 80), 48);
        Picture(world, "Image", amount->transform(), Sprites::Resources()[0], HudKit::left, Vector2(-70, 0),
                Vector2(56, 56));
        y -= 180;
    }
    Press(world, "NoThanks", t, Sprites::button, bottom, Vector2(-200, 60), Term::BlindBoxResultTake);
    again = Press(world, "Yes", t, Sprites::adButton, bottom, Vector2(200, 60), Term::BlindBoxResultAgain);
    AdMark(world, again);
    return dialog;
}

GameObject* Plot(World& world, Transform* canvas, UIManager* ui) {
    // Open at the start: UIManager grows it from scale 0 on its first frame.
    GameObject* plot = Panel(world, "plot", canvas, Vector2(960, 1200), true);
    Transform* t = plot->transform();
    Title(world, plot, Term::PlotTitle);
    Text* story = Label(world, "Story", t, center, Vector2(0, 60), Vector2(840, 760), 40, Term::PlotStory);
    story->alignment = TextAnchor::UpperLeft;
    Press(world, "Start", t, Sprites::button, bottom, Vector2(0, 80), Term::PlotStart)
        ->onClick.AddListener(ui, &UIManager::Plot);
    return plot;
}

}  // namespace Panels
