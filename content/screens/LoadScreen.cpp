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
    root->SetActive(false);
    rect->SetSizeDelta(Vector2(1080, 1920));
    root->AddComponent<Canvas>()->referenceResolution = Vector2(1080, 1920);
    Transform* c = rect->transform();

    Picture(world, "bg", c, Sprites::loadingBack, stretch, Vector2(0), Vector2(0))->color = Color(0.1f, 0.12f, 0.2f, 1);
    Label(world, "Loading", c, center, Vector2(0, -520), Vector2(800, 80), 48, Term::LoadLoading);
    Picture(world, "bar", c, Sprites::loadingBarBack, center, Vector2(0, -620));
    Image* progress = Picture(world, "progress", c, Sprites::loadingBar, center, Vector2(0, -620));
    progress->type = ImageType::Filled;
    progress->fillMethod = FillMethod::Horizontal;
    progress->SetFillAmount(0);
    Text* text = Label(world, "text", c, center, Vector2(0, -690), Vector2(300, 60), 40, nullptr, "0%");
    Image* spinner = Picture(world, "spinner", c, Sprites::spinner, center, Vector2(0, -800));
    spinner->gameObject()->AddComponent<FailWait>()->sheep = 0.5f;
    Load* load = root->AddComponent<Load>();
    load->progress = progress;
    load->text = text;
    root->SetActive(true);
    return root;
}
