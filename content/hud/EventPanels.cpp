/*
 * Builds the HUD objects of the random events and ties them to EventManager. The link between the
 * two is the object names: Strip, Window and Template create objects under fixed names, and Bind
 * later looks those names up to fill the manager's references and hook up the window's buttons.
 * Bind therefore has to run after the others, with roots that hold what they built, and a renamed
 * object needs its field or lookup renamed too.
 */
#include "content/hud/EventPanels.h"

#include "content/FieldBinding.h"
#include "content/hud/HudKit.h"
#include "content/hud/Pictures.h"
#include "content/i18n/SceneTexts.h"
#include "game/meta/EventBtn.h"
#include "game/meta/EventManager.h"
#include "platform/ui/All.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace HudKit;

namespace EventPanels {

void Strip(World& world, Transform* canvas) {
    // Down the left edge under the missions entry: room for three buttons.
    RectTransform* strip =
        Box(world, "eventBtnContentTrans", canvas, topLeft, Vector2(margin, -310), Vector2(130, 430));
    VerticalLayoutGroup* layout = strip->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 20;
    layout->fitHeight = false;

    // Top centre under the counters, one over the other: the event's picture, its name and the time left.
    struct Badge {
        const char* name;
        const char* term;
        const char* picture;
    };
    const Badge badges[] = {{"accelerate", Term::HudSpeedUp, Sprites::eventAccelerate},
                            {"double", Term::HudDouble, Sprites::eventDouble}};
    float y = -116;
    for (const Badge& b : badges) {
        // Starts the names of both the badge and its time text, giving accelerateCountdownImg and
        // accelerateCountdownText for the first.
        const std::string prefix = b.name;
        Image* badge = Decor(world, prefix + "CountdownImg", canvas, Sprites::eventBadge, top, Vector2(0, y),
                             Vector2(300, 100), false);
        Transform* t = badge->transform();
        Decor(world, "Icon", t, b.picture, HudKit::left, Vector2(8, 0), Vector2(84));
        Label(world, "Caption", t, topLeft, Vector2(100, -8), Vector2(190, 34), 24, b.term)->alignment =
            TextAnchor::MiddleLeft;
        // From here on left means this text and hides HudKit's anchor of the same name, which the
        // icon above still needs.
        Text* left = Label(world, prefix + "CountdownText", t, topLeft, Vector2(100, -40), Vector2(190, 52), 40,
                           nullptr, "00:00");
        left->alignment = TextAnchor::MiddleLeft;
        left->fontStyle = FontStyle::Bold;
        left->gameObject()->SetActive(false);
        // Badges are 100 high, so this leaves a gap of 12: the first sits at -116, the second at
        // -228.
        y -= 112;
    }
}

// Hands the trigger button out through the reference so that the caller can list it with the other
// ad buttons. Neither button gets its EventManager action here; Bind adds both, finding the
// buttons by the names given below.
GameObject* Window(World& world, Transform* canvas, Button*& trigger) {
    GameObject* window = Panel(world, "eventWindow", canvas, Vector2(860, 760));
    Transform* t = window->transform();
    // The event's title sits on the ribbon, where a dialog's fixed title would.
    Decor(world, "header", t, Sprites::header, top, Vector2(0, 44), Vector2(720, 110));
    Label(world, "eventRewardTitleText", t, top, Vector2(0, 40), Vector2(600, 96), 42);  // the longest titles fit
    Decor(world, "eventImg", t, Sprites::eventAccelerate, top, Vector2(0, -100), Vector2(220, 220));
    Label(world, "eventRewardText", t, top, Vector2(0, -350), Vector2(780, 140), 40);
    trigger = AdPress(world, "EventTriggerBtnOnclick", t, bottom, Vector2(0, 50), Term::EventTrigger);
    Press(world, "EventCloseBtnOnclick", t, Sprites::closeButton, topRight, Vector2(-24, -24));
    return window;
}

GameObject* Template(World& world, Transform* templates) {
    // The picture is only a starting one, and so is the position.
    Button* button = Press(world, "eventBtnPrefab", templates, Sprites::eventGetCoin, topLeft, Vector2(0));
    EventBtn* eventBtn = button->gameObject()->AddComponent<EventBtn>();
    // A method action inside the template: each copy's button calls its own EventBtn.
    button->onClick.AddListener(eventBtn, &EventBtn::EventBtnOnclick);
    return button->gameObject();
}

// Meant to run once for each manager, since every call adds the click listeners again.
std::vector<std::string> Bind(EventManager& events, const std::vector<Transform*>& roots) {
    // Must come first: it sets eventWindow, which the lookup below reads.
    std::vector<std::string> unbound = FieldBinding::BindByName(events, roots);
    events.accelerateSprite = Sprites::eventAccelerate;
    events.doubleSprite = Sprites::eventDouble;
    events.getCoinSprite = Sprites::eventGetCoin;
    // With no window bound, the pictures are still set and only the button wiring is left out.
    if (GameObject* window = events.eventWindow.Get()) {
        Transform* t = window->transform();
        // The button is looked up as a child of the window, where Window puts it, so moving it
        // into a nested box would break this lookup.
        if (Transform* open = t->Find("EventTriggerBtnOnclick"))
            open->gameObject()->GetComponent<Button>()->onClick.AddListener(&events, &EventManager::EventTriggerBtnOnclick);
        if (Transform* close = t->Find("EventCloseBtnOnclick"))
            close->gameObject()->GetComponent<Button>()->onClick.AddListener(&events, &EventManager::EventCloseBtnOnclick);
    }
    return unbound;
}

}  // namespace EventPanels
