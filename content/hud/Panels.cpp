#include "content/hud/Panels.h"

#include "content/hud/HudKit.h"
#include "content/hud/Pictures.h"
#include "content/i18n/SceneTexts.h"
#include "game/economy/UIManager.h"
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

}  // namespace

namespace Panels {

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
