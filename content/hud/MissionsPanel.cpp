/*
 * Builds the closed missions dialog: a title, a close button, a hint and a clipped scroll list of
 * four rows. Row makes one mission's widgets, points its claim and skip buttons at that row's own
 * MissionManager and then fills the manager's references by name, so the widgets must exist first.
 * Build stacks the rows, hands one of them to UIManager and collects the skip buttons for the
 * caller.
 */
#include "content/hud/MissionsPanel.h"

#include "content/FieldBinding.h"
#include "content/hud/HudKit.h"
#include "content/hud/Pictures.h"
#include "content/i18n/SceneTexts.h"
#include "game/hud/UIManager.h"
#include "game/meta/MissionManager.h"
#include "platform/ui/All.h"

#include <string>

using namespace HudKit;

namespace MissionsPanel {

namespace {

// What each row pays, by row index.
constexpr ResourceType rewardOf[4] = {ResourceType::Money, ResourceType::Gear, ResourceType::YellowOre,
                                      ResourceType::Energy};

// The number, 1 to 4, becomes the object's name; one less is the index into the pictures and
// rewardOf, whose four entries set the limit.
MissionManager* Row(World& world, int number, Transform* content, std::vector<Button*>& skips) {
    const int index = number - 1;
    Image* frame = Picture(world, std::to_string(number), content, Sprites::missionRow, top);
    Transform* r = frame->transform();
    MissionManager* row = frame->gameObject()->AddComponent<MissionManager>();
    row->index = index;  // read again from the name whenever the row is shown
    Decor(world, "Icon", r, Sprites::Missions()[size_t(index)], HudKit::left, Vector2(24, 0))
        ->rectTransform()
        ->SetPivot(Vector2(0, 0.5f));
    Label(world, "taskText", r, topLeft, Vector2(150, -12), Vector2(490, 72), 30)->alignment = TextAnchor::MiddleLeft;
    Decor(world, "Bar", r, Sprites::barBack, topLeft, Vector2(150, -96), Vector2(330, 30));
    Image* bar = Decor(world, "progressImg", r, Sprites::barFill, topLeft, Vector2(150, -96), Vector2(330, 30));
    // The fill lies exactly over the bar's back and is cut, not resized: an amount of 0.5 shows
    // the left 165 of its 330 units.
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->SetFillAmount(0);
    Text* progress = Label(world, "progress", r, topLeft, Vector2(490, -86), Vector2(130, 50), 30, nullptr, "0/0");
    progress->alignment = TextAnchor::MiddleLeft;
    // The reward over the row's button: the resource's picture and "x" with the amount.
    Decor(world, "Reward", r, Sprites::Resource(rewardOf[index]), topRight, Vector2(-160, -14), Vector2(48));
    // Starts 154 from the row's right edge, 6 past the picture, which ends at 160.
    Text* reward = Label(world, "rewardNum", r, topRight, Vector2(-24, -14), Vector2(130, 48), 32, nullptr, "x0");
    reward->alignment = TextAnchor::MiddleLeft;
    reward->fontStyle = FontStyle::Bold;
    Button* get =
        Press(world, "GetCoin", r, Sprites::button, topRight, Vector2(-24, -68), Term::MissionsClaim, Vector2(210, 84));
    get->onClick.AddListener(row, &MissionManager::GetCoin);
    // Has the same place and size as GetCoin. As the later sibling it covers that button and takes
    // its presses while both are active.
    Button* skip = AdPress(world, "Skip", r, topRight, Vector2(-24, -68), Term::MissionsSkip, Vector2(210, 84));
    skip->onClick.AddListener(row, &MissionManager::Skip);
    skips.push_back(skip);
    // Added after the buttons, so once shown it dims the whole row and its image takes the presses
    // meant for them.
    RectTransform* mask = Box(world, "mask", r, stretch, Vector2(0), Vector2(0), false);
    mask->gameObject()->AddComponent<Image>()->color = Color(0.05f, 0.05f, 0.1f, 0.6f);
    Decor(world, "Check", mask->transform(), Sprites::check, right, Vector2(-90, 0));
    Label(world, "Text", mask->transform(), right, Vector2(-170, 0), Vector2(260, 60), 40, Term::MissionsCompleted)
        ->alignment = TextAnchor::MiddleRight;
    // Looks under the row for objects named like the manager's fields, so it has to follow the
    // widgets above.
    FieldBinding::BindByName(*row, {r});
    // The buttons are named after what they call; the row knows them as get and skip.
    row->get = get->gameObject();
    row->skip = skip->gameObject();
    return row;
}

}  // namespace

GameObject* Build(World& world, Transform* canvas, UIManager* ui, std::vector<Button*>& skips) {
    GameObject* mission = Panel(world, "mission", canvas, Vector2(960, 960));
    Transform* t = mission->transform();
    Title(world, mission, Term::MissionsTitle);
    // The close picture makes Press add a CloseControl, so Escape calls Mission as well.
    Press(world, "Mission", t, Sprites::closeButton, topRight, Vector2(-24, -24))
        ->onClick.AddListener(ui, &UIManager::Mission);
    Label(world, "Hint", t, top, Vector2(0, -82), Vector2(700, 50), 30, Term::MissionsHint);

    // Rows move to the top when ready and to the bottom when collected: the list stacks them in order.
    RectTransform* view = Box(world, "list", t, top, Vector2(0, -150), Vector2(880, 760));
    // Invisible, but it gives drags something to hit in the 20 unit gaps between rows.
    Image* catcher = view->gameObject()->AddComponent<Image>();
    catcher->color = Color(1, 1, 1, 0);
    view->gameObject()->AddComponent<RectMask2D>();
    ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // As wide as the view and hung from its top edge, so the stack runs downward from there.
    RectTransform* content = Box(world, "Content", view->transform(), {{0, 1}, {1, 1}, {0.5f, 1}});
    VerticalLayoutGroup* stack = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    stack->spacing = 20;
    scroll->content = content;
    scroll->horizontal = false;
    for (int number = 1; number <= 4; ++number) {
        MissionManager* row = Row(world, number, content->transform(), skips);
        // Set by hand, because no object carries this field's name; BuildHud then drops "ad" from
        // its unbound list.
        if (number - 1 == MissionManager::adRow && ui) ui->ad = row;
    }
    // Runs once all four rows are in, so that they have their places before the dialog is first
    // opened.
    stack->Layout();
    return mission;
}

}  // namespace MissionsPanel
