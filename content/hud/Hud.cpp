#include "content/hud/Hud.h"

#include "content/FieldBinding.h"
#include "content/hud/EventPanels.h"
#include "content/hud/HudKit.h"
#include "content/hud/MissionsPanel.h"
#include "content/hud/Panels.h"
#include "content/hud/Pictures.h"
#include "content/hud/SettingsPanel.h"
#include "content/hud/SignInPanel.h"
#include "content/i18n/SceneTexts.h"
#include "content/prefabs/Looks.h"
#include "content/prefabs/PrefabKit.h"
#include "game/hud/UIManager.h"
#include "game/economy/WinCelebration.h"
#include "game/meta/MissionManager.h"
#include "game/meta/SettingManager.h"
#include "game/meta/SignIn.h"
#include "game/player/DragBgController.h"
#include "game/player/DragController.h"
#include "game/player/JoystickFit.h"
#include "game/world/TextScale.h"
#include "game/world/UiRotate.h"
#include "game/world/Up.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ui/All.h"

#include <string>

using namespace HudKit;

// The banner on a landscape screen, bannerHeight units of the ads' 1920 tall reference, fits the
// room left below the dialogs' square.
static_assert(AdsSdk::bannerHeight * (layoutSide + bannerRoom) / 1920 <= bannerRoom);

namespace {

// By ResourceType, the start of the field names: moneyText, moneyIcon, moneyPrefab.
constexpr const char* resources[resourceTypeCount] = {"money", "energy", "yellowOre", "redOre", "gear"};

Transform* MakeCanvas(World& world) {
    // The rectangle first: children lay themselves out in it as they are added.
    RectTransform* rect = RectTransform::Create(world, "Canvas");
    rect->SetSizeDelta(layoutSize);
    Canvas* canvas = rect->gameObject()->AddComponent<Canvas>();
    canvas->referenceResolution = layoutSize;
    canvas->screenMatchMode = ScreenMatchMode::Expand;
    return rect->transform();
}

// A press anywhere in the lower part of the screen steers; the knob's own presses start at home.
// The strip along the very bottom is the banner ad's: it is bannerHeight tall in the ads' canvas,
// whose taller reference never scales it above that many of this canvas's units. JoystickFit keeps
// the knob's travel off it and on the screen, and rests the base mid-screen on a portrait phone
// and left of the hero, who stands mid-screen, on a landscape one.
DragController* Joystick(World& world, Transform* canvas) {
    RectTransform* area = Box(world, "Joystick", canvas, {{0, 0}, {1, 0.6f}, {0.5f, 0}});
    Image* catcher = area->gameObject()->AddComponent<Image>();
    catcher->color = Color(1, 1, 1, 0);
    area->gameObject()->AddComponent<DragBgController>();
    Image* base = Picture(world, "RemoteBg", area->transform(), Sprites::joystickBase, bottomLeft);
    base->color = Color(1, 1, 1, 0.7f);
    Image* knob = Picture(world, "Core", base->transform(), Sprites::joystickKnob, center);
    knob->color = Color(1, 1, 1, 0.7f);
    JoystickFit* fit = area->gameObject()->AddComponent<JoystickFit>();
    fit->bottomRoom = AdsSdk::bannerHeight;
    fit->homeX = layoutSide / 2;
    return knob->gameObject()->AddComponent<DragController>();
}

// Along the top edge: the five counters, each a bar with the resource's icon and amount.
void Counters(World& world, Transform* canvas) {
    const float width = 196, gap = 10;
    for (int i = 0; i < resourceTypeCount; ++i) {
        const std::string prefix = resources[i];
        Image* bar = Picture(world, prefix + "Bar", canvas, Sprites::counter, topLeft,
                             Vector2(margin + (width + gap) * float(i), -margin), Vector2(width, 76));
        bar->raycastTarget = false;
        Decor(world, prefix + "Icon", bar->transform(), Sprites::Resources()[size_t(i)], HudKit::left, Vector2(4, 0),
              Vector2(68))
            ->rectTransform()
            ->SetPivot(Vector2(0, 0.5f));
        Text* count = Label(world, prefix + "Text", bar->transform(), HudKit::left, Vector2(78, 2), Vector2(112, 60), 32,
                            nullptr, "0");
        count->rectTransform()->SetPivot(Vector2(0, 0.5f));
        count->alignment = TextAnchor::MiddleLeft;
        count->fontStyle = FontStyle::Bold;
        count->horizontalOverflow = HorizontalWrapMode::Overflow;  // a long amount runs on rather than wrapping
    }
}

// Top right, below the counters: the weapon badges, each the weapon's picture with its level
// under it, and the settings control below them.
void Badges(World& world, Transform* canvas) {
    const std::pair<const char*, const char*> badges[] = {{"arms", "armsLevel"}, {"gun", "gunLevel"}};
    float x = -margin - 144;
    for (const auto& [picture, label] : badges) {
        Image* badge = Decor(world, picture, canvas, picture == std::string("arms") ? Sprites::Arms()[0]
                                                                                        : Sprites::Guns()[0],
                             topRight, Vector2(x, -116));
        Text* level = Label(world, label, badge->transform(), bottom, Vector2(0, -34), Vector2(130, 40), 30, nullptr,
                            "LV1");
        level->fontStyle = FontStyle::Bold;
        x += 144;
    }
}

// Top left, below the counters: the missions entry "task" (its button, caption and marker);
// under it the strip of event buttons.
void MissionsEntry(World& world, Transform* canvas, UIManager* ui) {
    RectTransform* task = Box(world, "task", canvas, topLeft, Vector2(margin, -116), Vector2(130, 170));
    Press(world, "Mission", task->transform(), Sprites::task, top, Vector2(0))
        ->onClick.AddListener(ui, &UIManager::Mission);
    Text* caption = Label(world, "Text", task->transform(), bottom, Vector2(0), Vector2(150, 40), 28, Term::MissionsEntry);
    caption->fontStyle = FontStyle::Bold;
    Decor(world, "taskPoint", task->transform(), Sprites::redDot, topRight, Vector2(8, 6), Vector2(0), false);
}

// The joystick tip over the joystick: a hand on the knob and the line above it. JoystickFit keeps
// it over the base.
RectTransform* JoystickTip(World& world, Transform* canvas) {
    RectTransform* tip = Box(world, "uiTip", canvas, bottomLeft, Vector2(0), Vector2(520, 420), false);
    Image* hand = Decor(world, "hand", tip->transform(), Sprites::hand, center, Vector2(50, -50));
    hand->gameObject()->AddComponent<TextScale>();
    Decor(world, "Back", tip->transform(), Sprites::counter, top, Vector2(0, 4), Vector2(400, 68));
    Text* line = Label(world, "Text", tip->transform(), top, Vector2(0, 0), Vector2(520, 60), 40, Term::HudJoystickTip);
    line->fontStyle = FontStyle::Bold;
    return tip;
}

// The templates the HUD's components copy: labels, fly icons, the landing puff.
void Templates(World& world) {
    Transform* templates = PrefabKit::TemplateRoot(world);
    RectTransform* label = RectTransform::Create(world, "textValue", templates);
    label->SetSizeDelta(Vector2(0));
    label->gameObject()->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    label->gameObject()->AddComponent<UiRotate>();
    Up* up = label->gameObject()->AddComponent<Up>();
    // The label's own units are world units: the text rises 0.8 of them. Its parts are drawn at 1/100.
    Text* text = Label(world, "text", label->transform(), center, Vector2(0), Vector2(300, 90), 60, nullptr, "+0");
    text->color = Color(1, 0.9f, 0.3f, 1);
    text->transform()->SetLocalScale(Vector3(0.01f));
    Image* icon = Decor(world, "money", label->transform(), Sprites::Resources()[0], center);
    icon->transform()->SetLocalPosition(Vector3(-1.2f, 0, 0));
    icon->transform()->SetLocalScale(Vector3(0.01f));
    up->text = text;
    up->money = icon;

    for (int i = 0; i < resourceTypeCount; ++i)
        Decor(world, std::string(resources[i]) + "Prefab", templates, Sprites::Resources()[size_t(i)], center, Vector2(0),
              Vector2(60));
    PrefabKit::PooledEffect(world, "fall", templates, Vector3(0),
                            {.count = 16,
                             .lifetime = {0.4f, 0.7f},
                             .speed = {1, 2.5f},
                             .size = {0.3f, 0.5f},
                             .color = Color(0.8f, 0.75f, 0.65f, 1)});
}

GameObject* Plots(World& world) {
    // Story scenery seen during the fly-over: the crashed ship the hero came from.
    GameObject* plots = world.CreateGameObject("plots");
    PrefabKit::Look(PrefabKit::Part(world, "ship", plots->transform(), Vector3(-18, 0, -14)), "ship", Looks::Ship);
    PrefabKit::LoopingEffect(world, "smoke", plots->transform(), Vector3(-18, 2, -14), Color(0.5f, 0.5f, 0.5f, 1),
                             true);
    return plots;
}

// The win's celebration over the hero and any dialog, hidden until the final station is paid: the
// words in gold over a dark copy a little down and right, so they read on any ground.
void WinBanner(World& world, Transform* canvas) {
    RectTransform* win = Box(world, "win", canvas, center, Vector2(0, 360), Vector2(1000, 180));
    for (const bool shadow : {true, false}) {
        Text* text = Label(world, shadow ? "shadow" : "text", win->transform(), stretch,
                           shadow ? Vector2(6, -6) : Vector2(0), Vector2(0), 130, Term::WinTitle);
        text->fontStyle = FontStyle::Bold;
        text->color = shadow ? Color(0.15f, 0.08f, 0, 0.85f) : Color(1, 0.85f, 0.25f, 1);
    }
    win->gameObject()->AddComponent<WinCelebration>();
    win->gameObject()->SetActive(false);
}

}  // namespace

Hud BuildHud(World& world) {
    Hud hud;
    hud.manager = world.CreateGameObject("UIManager");
    hud.manager->SetActive(false);
    hud.ui = hud.manager->AddComponent<UIManager>();
    UIManager* ui = hud.ui;

    hud.canvas = MakeCanvas(world);
    GameObject* canvasObject = hud.canvas->gameObject();
    canvasObject->SetActive(false);
    Transform* c = hud.canvas;

    // Later siblings draw above and take presses first, so the joystick comes first, panels last.
    hud.joystick = Joystick(world, c);
    Counters(world, c);
    Badges(world, c);
    MissionsEntry(world, c, ui);
    EventPanels::Strip(world, c);
    Button* settingsButton = Press(world, "Set", c, Sprites::settings, topRight, Vector2(-margin, -300));

    // The need-level hint above the hero, who stands mid-screen; the text rises and fades.
    RectTransform* hintPlace = Box(world, "hint", c, center, Vector2(0, 280), Vector2(0));
    Text* hint = Label(world, "text", hintPlace->transform(), center, Vector2(0), Vector2(800, 100), 64);
    hint->color = Color(1, 0.25f, 0.2f, 1);
    hint->fontStyle = FontStyle::Bold;
    Decor(world, "armsLevelImg", hintPlace->transform(), Sprites::Arms()[1], center, Vector2(0, -110), Vector2(0),
          false);
    RectTransform* tip = JoystickTip(world, c);
    hud.joystick->gameObject()->GetComponentInParent<JoystickFit>()->uiTip = tip->transform();

    Image* hurt = Decor(world, "eff", c, Sprites::hurt, stretch, Vector2(0), Vector2(0), false);
    hurt->color = Color(1, 0, 0, 0.5f);

    Image* backdrop = Picture(world, "panel", c, Sprites::backdrop, stretch, Vector2(0), Vector2(0), false);
    backdrop->color = Color(0, 0, 0, 0);
    // Opened behind the blind-box purchase dialog, which the hero leaves by walking off the pad,
    // the backdrop lets presses through to the joystick's touch area (UIManager::ShowBackdrop).
    RaycastHole* joystickHole = backdrop->gameObject()->AddComponent<RaycastHole>();
    GameObject* touchArea = hud.joystick->gameObject()->GetComponentInParent<JoystickFit>()->gameObject();
    joystickHole->area = touchArea->GetComponent<RectTransform>();
    joystickHole->SetEnabled(false);

    Button* doubleClaim = nullptr;
    Button* again = nullptr;
    Button* eventTrigger = nullptr;
    GameObject* settings = SettingsPanel::Build(world, c);
    settingsButton->onClick.AddListener(settings->GetComponent<SettingManager>(), &SettingManager::Set);
    // The scene's objects may all wake later, together: the sign-in is found, not asked for its instance.
    SignIn* signIn = SignIn::Instance(world) ? SignIn::Instance(world) : world.FindObjectOfType<SignIn>(true);
    SignInPanel::Build(world, c, signIn, doubleClaim);
    std::vector<Button*> skips;
    MissionsPanel::Build(world, c, ui, skips);
    Panels::BlindBox(world, c);
    Panels::BlindBoxResult(world, c, again);
    EventPanels::Window(world, c, eventTrigger);
    Panels::Plot(world, c, ui);
    WinBanner(world, c);
    // Above the panels: icons fly over an open dialog to the counters.
    Box(world, "coinAnimParent", c, center);

    RectTransform* values = RectTransform::Create(world, "valueParent");
    values->SetSizeDelta(Vector2(0));
    values->gameObject()->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    hud.valueParent = values->transform();
    hud.resourceParent = world.CreateGameObject("resourceParent")->transform();
    hud.plots = Plots(world);
    Templates(world);
    EventPanels::Template(world, PrefabKit::TemplateRoot(world));

    hud.unbound = FieldBinding::BindByName(
        *ui, {c, hud.valueParent, hud.resourceParent, hud.plots->transform(), PrefabKit::TemplateRoot(world)});
    ui->goldImage = Sprites::Resources();
    ui->resourceSp = Sprites::Resources();
    ui->armsSp = Sprites::Arms();
    ui->gunSp = Sprites::Guns();
    std::erase_if(hud.unbound, [ui](const std::string& name) { return name == "ad" && ui->ad; });

    hud.adButtons = {doubleClaim, again, eventTrigger};
    canvasObject->SetActive(true);
    return hud;
}
