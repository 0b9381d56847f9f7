#include "content/Scenes.h"

#include "content/Catalog.h"
#include "content/ContentRoot.h"
#include "content/LevelBuilder.h"
#include "content/LevelReader.h"
#include "content/audio/AudioPlayers.h"
#include "content/audio/GameClips.h"
#include "content/hud/Hud.h"
#include "content/hud/Pictures.h"
#include "content/i18n/SceneTexts.h"
#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "content/screens/LoadScreen.h"
#include "game/core/DataManager.h"
#include "game/core/GameControl.h"
#include "game/core/Localization.h"
#include "game/core/Save.h"
#include "game/economy/BlindBoxManager.h"
#include "game/economy/UIManager.h"
#include "game/meta/EventManager.h"
#include "game/meta/SignIn.h"
#include "game/player/PlayerManager.h"
#include "game/world/PathChild.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/camera/Camera.h"
#include "platform/camera/FollowCamera.h"
#include "platform/device/Application.h"
#include "platform/i18n/Localize.h"
#include "platform/scene/All.h"

#include <optional>
#include <string_view>
#include <vector>

namespace {

// What this world has prepared of the content: the texts once, the level's checked plan until
// the game scene builds it.
struct PreparedContent final : WorldSystem {
    explicit PreparedContent(World&) {}
    void Run(Phase) override {}
    bool textsRead = false;
    std::optional<LevelPlan> level;
};

LevelPlan ReadGameLevel(World& world) {
    LevelPlan plan = LevelReader(world.log, Catalog::Game()).ReadFile(TutorialLevelPath());
    if (!plan.Buildable()) return plan;
    // The scene joins the hero to the HUD and the camera: without exactly one there is no game.
    const size_t heroes = plan.CountOf(PrefabKind::hero);
    if (heroes == 0) plan.Fail(world.log, "places no hero (an entry with \"prefab\": \"hero\")");
    else if (heroes > 1) plan.Fail(world.log, "places " + std::to_string(heroes) + " heroes; the game has one");
    return plan;
}

// Where the opening fly-over ends is where the camera then follows the hero from: the hero
// stands at (22.4, 0, -28) in the level, so this offset makes the hand-over seamless.
const Vector3 followOffset{0, 16.26f, -12.8f};
const Vector3 cameraStart{0, 30, -62};
const Vector3 cameraAngles{52, 0, 0};

GameObject* Managers(World& world) {
    GameObject* managers = world.CreateGameObject("Managers");
    managers->SetActive(false);
    managers->AddComponent<Save>();
    managers->AddComponent<DataManager>();
    auto* control = managers->AddComponent<GameControl>();
    control->bullet = BuildBullet(world, PrefabKit::TemplateRoot(world));
    managers->AddComponent<EventManager>();
    managers->AddComponent<BlindBoxManager>();
    managers->AddComponent<SignIn>();
    // Save reads the store as it wakes, before anything of the scene asks for an amount.
    managers->SetActive(true);
    return managers;
}

FollowCamera* MainCamera(World& world) {
    GameObject* go = world.CreateGameObject("Main Camera");
    go->SetActive(false);
    go->tag = "MainCamera";
    go->transform()->SetPosition(cameraStart);
    go->transform()->SetEulerAngles(cameraAngles);
    go->AddComponent<Camera>();
    auto* follow = go->AddComponent<FollowCamera>();
    follow->offset = followOffset;
    go->SetActive(true);
    return follow;
}

// The pieces of every burst fly into the hero's aim point.
void AimBursts(World& world, Transform* aim) {
    std::vector<PathChild*> pieces;
    PrefabKit::TemplateRoot(world)->gameObject()->GetComponentsInChildren(pieces, true);
    for (PathChild* piece : pieces)
        if (!piece->target) piece->target = aim;
}

// The level's resource groups: its top objects whose names start with "Area", in file order.
std::vector<Ref<GameObject>> ResourceGroups(GameObject* level) {
    std::vector<Ref<GameObject>> groups;
    if (!level) return groups;
    for (Transform* child : level->transform()->Children())
        if (std::string_view(child->gameObject()->name).starts_with("Area")) groups.emplace_back(child->gameObject());
    return groups;
}

void BuildGame(World& world) {
    PrepareContent(world);
    // The plan checked before the first frame, or, when the scene is built again, the file as it is now.
    std::optional<LevelPlan> plan = std::move(world.Get<PreparedContent>().level);
    world.Get<PreparedContent>().level.reset();
    if (!plan) plan = ReadGameLevel(world);
    if (!plan->Buildable()) {
        // Its line is logged; a game without its level stops rather than play on an empty one.
        world.Get<Application>().Fail();
        return;
    }
    PrefabKit::TemplateRoot(world);
    Managers(world);
    BuildAudioPlayers(world);
    FollowCamera* camera = MainCamera(world);
    Hud hud = BuildHud(world);
    for (const std::string& name : hud.unbound)
        if (name != "player" && name != "playerCamera")
            world.log.Error("HUD: UIManager." + name + " has no object of that name");
    if (GameControl* control = GameControl::Instance())
        for (Button* button : hud.adButtons) control->btn.emplace_back(button);

    LevelBuilder builder(world, Catalog::Game(), std::move(*plan), "Level");
    GameObject* level = builder.Finish();

    UIManager* ui = hud.ui;
    ui->playerCamera = camera;
    ui->resource = ResourceGroups(level);
    PlayerManager* hero = nullptr;
    if (level) hero = level->GetComponentInChildren<PlayerManager>(true);
    if (hero) {
        hero->touch = hud.joystick;
        ui->player = hero->gameObject();
        AimBursts(world, hero->target ? hero->target->transform() : hero->transform());
    } else {
        world.log.Error("level '" + TutorialLevelPath() + "' places no hero");
    }
    hud.manager->SetActive(true);
}

void BuildLoad(World& world) {
    PrepareContent(world);
    // Lives for the whole run; a later one removes itself.
    world.CreateGameObject("Localization")->AddComponent<Localization>();
    BuildLoadScreen(world);
    // The loading routine with its progress bar takes this over.
    world.LoadScene(Scenes::Game);
}

}  // namespace

std::string TutorialLevelPath() {
    return ContentPath("levels/tutorial.json");
}

void PrepareContent(World& world) {
    GameClips::Register(world);
    RegisterPictures(world);
    AnimationSystem& animation = world.Get<AnimationSystem>();
    if (animation.contentRoot.empty()) animation.contentRoot = ContentRoot();
    // Once per world: a file that cannot be read is said once, not at every scene.
    if (PreparedContent& prepared = world.Get<PreparedContent>(); !prepared.textsRead) {
        prepared.textsRead = true;
        if (world.Get<Localize>().terms().TermCount() == 0) LoadSceneTexts(world, ContentRoot());
    }
}

bool PrepareLevel(World& world) {
    PreparedContent& prepared = world.Get<PreparedContent>();
    prepared.level = ReadGameLevel(world);
    return prepared.level->Buildable();
}

void RegisterScenes(World& world) {
    world.RegisterScene(Scenes::Load, BuildLoad);
    world.RegisterScene(Scenes::Game, BuildGame);
}
