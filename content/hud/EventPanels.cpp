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
    RectTransform* strip = Box(world, "eventBtnContentTrans", canvas, topLeft, Vector2(24, -300), Vector2(140, 460));
    VerticalLayoutGroup* layout = strip->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 20;
    layout->fitHeight = false;

    const std::pair<const char*, const char*> badges[] = {{"accelerate", Term::HudSpeedUp}, {"double", Term::HudDouble}};
    float x = -140;
    for (const auto& [name, term] : badges) {
        const std::string prefix = name;
        Image* badge = Picture(world, prefix + "CountdownImg", canvas, Sprites::eventBadge, top, Vector2(x, -130),
                               Vector2(0), false);
        badge->raycastTarget = false;
        Label(world, "Caption", badge->transform(), top, Vector2(0, 36), Vector2(240, 40), 28, term);
        Label(world, prefix + "CountdownText", badge->transform(), center, Vector2(0), Vector2(220, 80), 44, nullptr,
              "00:00")
            ->gameObject()
            ->SetActive(false);
        x += 280;
    }
}

GameObject* Window(World& world, Transform* canvas, Button*& trigger) {
    GameObject* window = Panel(world, "eventWindow", canvas, Vector2(860, 900));
    Transform* t = window->transform();
    Label(world, "eventRewardTitleText", t, top, Vector2(0, -50), Vector2(780, 90), 52);
    Picture(world, "eventImg", t, Sprites::eventAccelerate, center, Vector2(0, 120), Vector2(220, 220))
        ->raycastTarget = false;
    Label(world, "eventRewardText", t, center, Vector2(0, -90), Vector2(780, 120), 44);
    trigger = Press(world, "EventTriggerBtnOnclick", t, Sprites::adButton, bottom, Vector2(0, 70), Term::EventTrigger);
    // The last child marks the button unusable while no ad can be watched.
    Picture(world, "AdMark", trigger->transform(), Sprites::adMark, topRight, Vector2(10, 10), Vector2(0), false);
    Press(world, "EventCloseBtnOnclick", t, Sprites::closeButton, topRight, Vector2(-20, -20));
    return window;
}

GameObject* Template(World& world, Transform* templates) {
    Button* button = Press(world, "eventBtnPrefab", templates, Sprites::eventGetCoin, topLeft, Vector2(0));
    EventBtn* eventBtn = button->gameObject()->AddComponent<EventBtn>();
    // A method action inside the template: each copy's button calls its own EventBtn.
    button->onClick.AddListener(eventBtn, &EventBtn::EventBtnOnclick);
    return button->gameObject();
}

std::vector<std::string> Bind(EventManager& events, const std::vector<Transform*>& roots) {
    std::vector<std::string> unbound = FieldBinding::BindByName(events, roots);
    events.accelerateSprite = Sprites::eventAccelerate;
    events.doubleSprite = Sprites::eventDouble;
    events.getCoinSprite = Sprites::eventGetCoin;
    if (GameObject* window = events.eventWindow.Get()) {
        Transform* t = window->transform();
        if (Transform* open = t->Find("EventTriggerBtnOnclick"))
            open->gameObject()->GetComponent<Button>()->onClick.AddListener(&events, &EventManager::EventTriggerBtnOnclick);
        if (Transform* close = t->Find("EventCloseBtnOnclick"))
            close->gameObject()->GetComponent<Button>()->onClick.AddListener(&events, &EventManager::EventCloseBtnOnclick);
    }
    return unbound;
}

}  // namespace EventPanels
