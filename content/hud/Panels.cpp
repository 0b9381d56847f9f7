#include "content/hud/Panels.h"

#include "content/hud/HudKit.h"
#include "content/hud/Pictures.h"
#include "content/i18n/SceneTexts.h"
#include "game/hud/UIManager.h"
#include "platform/ui/All.h"

#include <string>

using namespace HudKit;

namespace Panels {

GameObject* BlindBox(World& world, Transform* canvas) {
    GameObject* dialog = Panel(world, "blindBox", canvas, Vector2(800, 740));
    // The hero closes it by walking off the pad, so the keys that steer keep steering under it.
    dialog->GetComponent<FocusGroup>()->modal = false;
    Transform* t = dialog->transform();
    Title(world, dialog, Term::BlindBoxTitle);
    Decor(world, "Picture", t, Sprites::blindBoxArt, top, Vector2(0, -90));
    Label(world, "Prompt", t, top, Vector2(0, -300), Vector2(700, 100), 34, Term::BlindBoxPrompt);
    // The price: the box's resource and how much of it.
    RectTransform* message = Box(world, "Message", t, top, Vector2(0, -410), Vector2(400, 100));
    RectTransform* content = Box(world, "Content", message->transform(), stretch);
    Decor(world, "Image", content->transform(), Sprites::Resources()[0], center, Vector2(-90, 0));
    Text* price = Label(world, "Money", content->transform(), center, Vector2(50, 0), Vector2(200, 90), 56, nullptr, "0");
    price->fontStyle = FontStyle::Bold;
    // The buy button shows the price again; it cannot be pressed while the hero holds too little.
    Image* yes = Picture(world, "Yes", t, Sprites::button, bottom, Vector2(0, 50));
    yes->gameObject()->AddComponent<Button>()->targetGraphic = yes;
    Decor(world, "Image", yes->transform(), Sprites::Resources()[0], center, Vector2(-70, 4), Vector2(60));
    Label(world, "Text", yes->transform(), center, Vector2(40, 4), Vector2(180, 80), 46, nullptr, "0")->fontStyle =
        FontStyle::Bold;
    return dialog;
}

GameObject* BlindBoxResult(World& world, Transform* canvas, Button*& again) {
    GameObject* dialog = Panel(world, "blindBoxResult", canvas, Vector2(820, 700));
    Transform* t = dialog->transform();
    Title(world, dialog, Term::BlindBoxResultTitle);
    RectTransform* message = Box(world, "MessageContent", t, top, Vector2(0, -110), Vector2(700, 360));
    RectTransform* content = Box(world, "Content", message->transform(), stretch);
    // What the box cost, then what it gave, each with the resource's picture before the amount.
    const std::pair<const char*, const char*> lines[] = {{"Money", Term::BlindBoxResultSpent},
                                                         {"AddMoney", Term::BlindBoxResultWon}};
    float y = 90;
    for (const auto& [name, term] : lines) {
        Text* caption = Label(world, std::string(name) + "Caption", content->transform(), center, Vector2(-200, y),
                              Vector2(260, 80), 38, term);
        caption->alignment = TextAnchor::MiddleRight;
        Text* amount = Label(world, name, content->transform(), center, Vector2(150, y), Vector2(240, 90),
                             name == std::string("AddMoney") ? 64 : 48, nullptr, "$0");
        amount->alignment = TextAnchor::MiddleLeft;
        amount->fontStyle = FontStyle::Bold;
        if (name == std::string("AddMoney")) amount->color = Color(1, 0.85f, 0.3f, 1);
        Decor(world, "Image", amount->transform(), Sprites::Resources()[0], HudKit::left, Vector2(-80, 0));
        y -= 180;
    }
    // Taking what the box gave is what closes the dialog, so Escape does it too.
    Press(world, "NoThanks", t, Sprites::button, bottom, Vector2(-195, 50), Term::BlindBoxResultTake,
          Vector2(340, 120))
        ->gameObject()
        ->AddComponent<CloseControl>();
    again = AdPress(world, "Yes", t, bottom, Vector2(195, 50), Term::BlindBoxResultAgain, Vector2(340, 120));
    return dialog;
}

GameObject* Plot(World& world, Transform* canvas, UIManager* ui) {
    // Open at the start: UIManager grows it from scale 0 on its first frame.
    GameObject* plot = Panel(world, "plot", canvas, Vector2(900, 920), true);
    Transform* t = plot->transform();
    Title(world, plot, Term::PlotTitle);
    Decor(world, "Picture", t, Sprites::plotArt, top, Vector2(0, -86), Vector2(576, 270));
    // The column is fitted by hand: the picture ends at 86 + 270 = 356, the story runs from 372 to
    // 742, and the button stands 50 above the bottom edge at 920.
    Text* story = Label(world, "Story", t, top, Vector2(0, -372), Vector2(800, 370), 33, Term::PlotStory);
    story->alignment = TextAnchor::UpperLeft;
    story->lineSpacing = 1.15f;
    Press(world, "Plot", t, Sprites::button, bottom, Vector2(0, 50), Term::PlotStart)
        ->onClick.AddListener(ui, &UIManager::Plot);
    return plot;
}

}  // namespace Panels
