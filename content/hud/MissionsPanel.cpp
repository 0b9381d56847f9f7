#include "content/hud/MissionsPanel.h"

#include "content/FieldBinding.h"
#include "content/hud/HudKit.h"
#include "content/hud/Pictures.h"
#include "content/i18n/SceneTexts.h"
#include "game/economy/UIManager.h"
#include "game/meta/MissionManager.h"
#include "platform/ui/All.h"

#include <string>

using namespace HudKit;

namespace MissionsPanel {

namespace {

MissionManager* Row(World& world, int number, Transform* content, std::vector<Button*>& skips) {
    Image* frame = Picture(world, std::to_string(number), content, Sprites::missionRow, top);
    Transform* r = frame->transform();
    MissionManager* row = frame->gameObject()->AddComponent<MissionManager>();
    row->index = number - 1;   // read again from the name whenever the row is shown
    Label(world, "taskText", r, topLeft, Vector2(30, -20), Vector2(480, 60), 34)->alignment = TextAnchor::MiddleLeft;
    Label(world, "rewardNum", r, topLeft, Vector2(520, -20), Vector2(120, 60), 34);
    Image* bar = Picture(world, "progressImg", r, Sprites::barFill, HudKit::left, Vector2(30, -40), Vector2(400, 24));
    bar->rectTransform()->SetPivot(Vector2(0, 0.5f));
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->SetFillAmount(0);
    bar->raycastTarget = false;
    Label(world, "progress", r, HudKit::left, Vector2(440, -40), Vector2(140, 50), 30);
    Press(world, "get", r, Sprites::button, topRight, Vector2(-20, -30), Term::MissionsClaim, Vector2(220, 100))
        ->onClick.AddListener(row, &MissionManager::GetCoin);
    Button* skip = Press(world, "skip", r, Sprites::adButton, topRight, Vector2(-20, -30), Term::MissionsSkip,
                         Vector2(220, 100));
    skip->onClick.AddListener(row, &MissionManager::Skip);
    Picture(world, "AdMark", skip->transform(), Sprites::adMark, topRight, Vector2(10, 10), Vector2(0), false);
    skips.push_back(skip);
    RectTransform* mask = Box(world, "mask", r, stretch, Vector2(0), Vector2(0), false);
    mask->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
    Label(world, "Text", mask->transform(), stretch, Vector2(0), Vector2(0), 40, Term::MissionsCompleted);
    FieldBinding::BindByName(*row, {r});
    return row;
}

}  // namespace

GameObject* Build(World& world, Transform* canvas, UIManager* ui, std::vector<Button*>& skips) {
    GameObject* mission = Panel(world, "mission", canvas, Vector2(900, 1100));
    Transform* t = mission->transform();
    Label(world, "Title", t, top, Vector2(0, -40), Vector2(800, 90), 56, Term::MissionsTitle);
    Press(world, "Mission", t, Sprites::closeButton, topRight, Vector2(-20, -20))
        ->onClick.AddListener(ui, &UIManager::Mission);
    Label(world, "Hint", t, top, Vector2(0, -130), Vector2(800, 60), 32, Term::MissionsHint);

    // Rows move to the top when ready and to the bottom when collected: the list stacks them in order.
    RectTransform* view = Box(world, "list", t, top, Vector2(0, -190), Vector2(840, 860));
    Image* catcher = view->gameObject()->AddComponent<Image>();
    catcher->color = Color(1, 1, 1, 0);
    view->gameObject()->AddComponent<RectMask2D>();
    ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Box(world, "Content", view->transform(), {{0, 1}, {1, 1}, {0.5f, 1}});
    VerticalLayoutGroup* stack = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    stack->spacing = 20;
    scroll->content = content;
    scroll->horizontal = false;
    for (int number = 1; number <= 4; ++number) {
        MissionManager* row = Row(world, number, content->transform(), skips);
        if (number - 1 == MissionManager::adRow && ui) ui->ad = row;
    }
    stack->Layout();
    return mission;
}

}  // namespace MissionsPanel
