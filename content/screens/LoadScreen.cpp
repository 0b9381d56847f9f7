/*
 * Builds the loading canvas in code, from the backdrop forward, and then attaches the Load
 * component that drives it. Load receives the progress image and the percentage text by pointer,
 * so both must exist before it is wired up.
 */
#include "content/screens/LoadScreen.h"

#include "content/hud/HudKit.h"
#include "content/hud/Pictures.h"
#include "content/i18n/SceneTexts.h"
#include "game/core/Load.h"
#include "game/player/FailWait.h"
#include "platform/ui/All.h"

using namespace HudKit;

GameObject* BuildLoadScreen(World& world) {
    RectTransform* rect = RectTransform::Create(world, "LoadCanvas");
    GameObject* root = rect->gameObject();
    // Kept inactive until the last step, so that Load does not start before its progress and text
    // fields are set.
    root->SetActive(false);
    rect->SetSizeDelta(Vector2(layoutSide));
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->referenceResolution = Vector2(layoutSide);
    // Expand keeps the whole square layout visible: a wide screen adds room at the sides instead
    // of cutting off the top and bottom.
    canvas->screenMatchMode = ScreenMatchMode::Expand;
    Transform* c = rect->transform();

    // Later siblings draw over earlier ones, so the order of creation here is the order of the
    // layers.
    Decor(world, "bg", c, Sprites::loadingBack, stretch);
    // Wider than any screen, so it is cut at the sides rather than stretched.
    Decor(world, "skyline", c, Sprites::skyline, bottom);
    // The game's name on its burst; a name, the same in every language.
    Decor(world, "logo", c, Sprites::logo, center, Vector2(0, 150));
    Text* name = Label(world, "Name", c, center, Vector2(0, 150), Vector2(560, 110), 84, nullptr, "SMASHFIELD");
    name->fontStyle = FontStyle::Bold;
    Label(world, "Loading", c, center, Vector2(0, -110), Vector2(800, 70), 44, Term::LoadLoading);
    Decor(world, "bar", c, Sprites::loadingBarBack, center, Vector2(0, -200));
    Image* progress = Decor(world, "progress", c, Sprites::loadingBar, center, Vector2(0, -200));
    // A filled image shows only its fill amount, from 0 to 1: 0.25 reveals a quarter of the bar.
    // It starts at 0 to agree with the "0%" label.
    progress->type = ImageType::Filled;
    progress->fillMethod = FillMethod::Horizontal;
    progress->SetFillAmount(0);
    Text* text = Label(world, "text", c, center, Vector2(0, -200), Vector2(300, 44), 32, nullptr, "0%");
    text->fontStyle = FontStyle::Bold;
    Image* spinner = Decor(world, "spinner", c, Sprites::spinner, center, Vector2(0, -320));
    spinner->gameObject()->AddComponent<FailWait>()->sheep = 0.5f;
    Load* load = root->AddComponent<Load>();
    load->progress = progress;
    load->text = text;
    root->SetActive(true);
    return root;
}
