#include "content/Scenes.h"

#include "content/AdSettings.h"
#include "content/Catalog.h"
#include "content/GameTypes.h"
#include "content/ContentRoot.h"
#include "content/LevelBuilder.h"
#include "content/LevelReader.h"
#include "content/SceneConfig.h"
#include "content/audio/AudioPlayers.h"
#include "content/audio/GameClips.h"
#include "content/hud/EventPanels.h"
#include "content/hud/Hud.h"
#include "content/hud/Pictures.h"
#include "content/i18n/SceneTexts.h"
#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "content/screens/LoadScreen.h"
#include "game/ads/AdMiddleware.h"
#include "game/ads/AdsManager.h"
#include "game/core/DataManager.h"
#include "game/player/GameControl.h"
#include "game/core/GameModel.h"
#include "game/core/Keys.h"
#include "game/core/Localization.h"
#include "game/core/PoolWarmer.h"
#include "game/core/Save.h"
#include "game/economy/BlindBoxManager.h"
#include "game/hud/UIManager.h"
#include "game/meta/DailyCounters.h"
#include "game/meta/EventManager.h"
#include "game/meta/SignIn.h"
#include "game/player/DragController.h"
#include "game/player/Ordinary.h"
#include "game/player/PlayerManager.h"
#include "game/world/Disappear.h"
#include "game/world/Fence.h"
#include "game/world/Good.h"
#include "game/world/PathChild.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/camera/Camera.h"
#include "platform/camera/FollowCamera.h"
#include "platform/device/Application.h"
#include "platform/i18n/Localize.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/All.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "platform/time/FramePool.h"

#include <memory>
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
    std::string levelFile;                      // empty: the shipped level
};

const std::string& LevelFileOf(World& world) {
    PreparedContent& prepared = world.Get<PreparedContent>();
    if (prepared.levelFile.empty()) prepared.levelFile = TutorialLevelPath();
    return prepared.levelFile;
}

LevelPlan ReadGameLevel(World& world) {
    LevelPlan plan = LevelReader(world.log, GameCatalog()).ReadFile(LevelFileOf(world));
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

// The game model is made and the stores make room for every key the game writes, so that no
// first write in play allocates.
void ReserveKeys(World& world) {
    world.Get<GameModel>();   // made while loading, so no frame of play makes it
    for (std::string_view key : Keys::saveKeys) world.save.Reserve(key);
    for (std::string_view key : Keys::preferenceKeys) world.prefs.Reserve(key);
    for (int row = 0; row < DailyCounters::rows; ++row) world.prefs.Reserve(Keys::Daily(row));
}

GameControl* Managers(World& world) {
    ReserveKeys(world);
    GameObject* managers = world.CreateGameObject("Managers");
    managers->SetActive(false);
    managers->AddComponent<Save>();
    managers->AddComponent<DataManager>();
    auto* control = managers->AddComponent<GameControl>();
    control->bullet = BuildBullet(world, PrefabKit::TemplateRoot(world));
    managers->AddComponent<EventManager>();
    managers->AddComponent<BlindBoxManager>();
    managers->AddComponent<SignIn>();
    managers->AddComponent<AdMiddleware>();
    // The starting Save, the reward tables and the bullet, from the scene's config file.
    SceneConfig::ApplyFile(world, SceneConfigPath(), {managers, control->bullet.Get()});
    // Save reads the store as it wakes, before anything of the scene asks for an amount.
    managers->SetActive(true);
    return control;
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

// The ad router with its network adapters, for the whole run; the router sets the SDK up on its
// first frame.
void Ads(World& world) {
    GameObject* go = world.CreateGameObject("AdsManager");
    go->SetActive(false);
    auto* adMob = go->AddComponent<AdMobManager>();
    LoadAdSettings(*adMob, AdSettingsPath(), world.log);
    auto* router = go->AddComponent<AdsManager>();
    router->adMob = adMob;
    router->pangolin = go->AddComponent<PangolinManager>();
    go->SetActive(true);
}

// What the game scene's later steps need of its earlier ones.
struct GameParts {
    Ref<GameControl> control;
    Ref<FollowCamera> camera;
    Ref<GameObject> hudManager;
    Ref<UIManager> ui;
    Ref<DragController> joystick;
    std::unique_ptr<LevelBuilder> builder;
    Ref<GameObject> level;
};

// The plan checked before the first frame, or, when the scene is built again, the file as it is now.
LevelPlan TakeLevelPlan(World& world) {
    std::optional<LevelPlan> plan = std::move(world.Get<PreparedContent>().level);
    world.Get<PreparedContent>().level.reset();
    return plan ? std::move(*plan) : ReadGameLevel(world);
}

// A resource's burst template as the level's nodes, or else its characters, drop it.
GameObject* BurstOf(GameObject& level, ResourceType type) {
    std::vector<Good*> nodes;
    level.GetComponentsInChildren(nodes, true);
    for (const Good* node : nodes)
        if (node->resourceType == type && node->cube) return node->cube.Get();
    std::vector<Ordinary*> characters;
    level.GetComponentsInChildren(characters, true);
    for (const Ordinary* character : characters)
        if (character->resourceType == type && character->cube) return character->cube.Get();
    return nullptr;
}

template <class Kind>
void AddPlacesOf(GameObject& level, std::vector<Ref<Transform>>& places) {
    std::vector<Kind*> found;
    level.GetComponentsInChildren(found, true);
    for (const Kind* one : found) places.emplace_back(one->transform());
}

// What a blow's effect is placed under: the nodes, doors and fences the hero strikes.
std::vector<Ref<Transform>> StruckObjects(GameObject& level) {
    std::vector<Ref<Transform>> struck;
    AddPlacesOf<Good>(level, struck);
    AddPlacesOf<Disappear>(level, struck);
    AddPlacesOf<Fence>(level, struck);
    return struck;
}

// Copies made while loading for the pool keys of the effects and labels, as many as the busiest
// play keeps out at once. Bullets are left out (a copy's return is timed from its first waking).
// The resource keys are shared by bursts and fly icons, which are handed out for each other: they
// hold one reward's icons and the bursts of blows on two nodes in reach (a burst lasts 1 s and a
// blow comes every 0.6 s, so two of one node overlap), all made as bursts, the common case.
void WarmPools(GameObject& managers, UIManager& ui, PlayerManager& hero, GameObject* level) {
    auto* warmer = managers.AddComponent<PoolWarmer>();
    auto add = [&](std::string key, GameObject* model, Transform* parent, size_t count,
                   std::vector<Ref<Transform>> hosts = {}) {
        if (model && parent) warmer->entries.push_back({std::move(key), model, parent, count, std::move(hosts)});
    };
    add("Value", ui.textValue.Get(), ui.valueParent.Get(), 24);
    add("Blood", ui.textValue.Get(), ui.valueParent.Get(), 8);
    add("Blow", hero.blow.Get(), hero.transform(), 8, level ? StruckObjects(*level) : std::vector<Ref<Transform>>{});
    add("Knife", hero.eff.Get(), hero.transform(), 4);
    if (!level) return;
    add("Fall", ui.fall.Get(), level->transform(), 6);
    constexpr size_t burstsInReach = 4;
    for (int type = 0; type < resourceTypeCount; ++type)
        add(std::string(ResourceName(ResourceType(type))), BurstOf(*level, ResourceType(type)), ui.resourceParent.Get(),
            UIManager::coinIcons + burstsInReach);
}

// Every effect the scene built, shown or waiting to be (a knocked-down character's, a station's),
// makes its particles' room now, so that its first play in the game allocates nothing.
void MakeEffectRoom(World& world) {
    std::vector<ParticleSystem*> effects;
    for (Transform* root : world.ActiveScene().roots) {
        effects.clear();
        root->gameObject()->GetComponentsInChildren(effects, true);
        for (ParticleSystem* effect : effects) effect->MakeRoom();
    }
}

// The game's routines have frames of 100 to 200 bytes, and at most five of one size run at once
// (the effects' checks); frames for them made while loading leave the first ones in play nothing to
// allocate, whatever size the compiler gives each.
constexpr size_t routineFrameBytes = 512, routinesOfOneSize = 8;

// The HUD's references to the scene and the hero's to the HUD, once both stand.
void Connect(World& world, const GameParts& parts) {
    UIManager* ui = parts.ui.Get();
    if (!ui) return;
    ui->playerCamera = parts.camera;
    ui->resource = ResourceGroups(parts.level);
    PlayerManager* hero = parts.level ? parts.level->GetComponentInChildren<PlayerManager>(true) : nullptr;
    if (hero) {
        hero->touch = parts.joystick;
        ui->player = hero->gameObject();
        AimBursts(world, hero->target ? hero->target->transform() : hero->transform());
        if (GameControl* control = parts.control.Get()) WarmPools(*control->gameObject(), *ui, *hero, parts.level.Get());
    } else {
        world.log.Error("level '" + LevelFileOf(world) + "' places no hero");
    }
}

// The game scene in steps over the loading frames, each weighted by about how much it makes; the
// clips drawn off the main thread are taken last, so their drawing overlaps the building. The
// objects wake together at the switch-over, roots in the order made here.
void PlanGame(World& game, SceneBuild& build) {
    // A level that cannot be built stops the game before anything of its scene is made.
    LevelPlan plan = TakeLevelPlan(game);
    if (!plan.Buildable()) {
        // Its line is logged; a game without its level stops rather than play on an empty one.
        build.Then([](World& world) { world.Get<Application>().Fail(); });
        return;
    }
    auto parts = std::make_shared<GameParts>();
    build.slice = 4;
    build.Then([parts](World& world) {
        PrepareContent(world);
        FramePool::Fill(routineFrameBytes, routinesOfOneSize);
        PrefabKit::TemplateRoot(world);
        parts->control = Managers(world);
    });
    build.Then([parts](World& world) { parts->camera = MainCamera(world); });
    build.Then(
        [parts](World& world) {
            Hud hud = BuildHud(world);
            for (const std::string& name : hud.unbound)
                if (name != "player" && name != "playerCamera")
                    world.log.Error("HUD: UIManager." + name + " has no object of that name");
            if (GameControl* control = parts->control.Get())
                for (Button* button : hud.adButtons) control->btn.emplace_back(button);
            // The managers wake at the switch-over: reach the event manager through its object.
            GameControl* managers = parts->control.Get();
            if (EventManager* events = managers ? managers->GetComponent<EventManager>() : nullptr)
                for (const std::string& name :
                     EventPanels::Bind(*events, {hud.canvas, PrefabKit::TemplateRoot(world)}))
                    world.log.Error("HUD: EventManager." + name + " has no object of that name");
            parts->hudManager = hud.manager;
            parts->ui = hud.ui;
            parts->joystick = hud.joystick;
        },
        4);
    // The level, a few objects a step, so the bar moves as it is built.
    constexpr size_t objectsPerStep = 12;
    const size_t steps = (plan.objects.size() + objectsPerStep - 1) / objectsPerStep;
    auto shared = std::make_shared<LevelPlan>(std::move(plan));
    build.Then([parts, shared](World& world) {
        parts->builder = std::make_unique<LevelBuilder>(world, GameCatalog(), std::move(*shared), "Level");
    });
    for (size_t i = 0; i < steps; ++i) build.Then([parts](World&) { parts->builder->Build(objectsPerStep); });
    build.Then([parts](World&) {
        parts->level = parts->builder->Finish();
        parts->builder.reset();
    });
    for (size_t i = 0; i < GameClips::Count(); ++i)
        build.Then([i](World& world) { GameClips::RegisterClip(world, i); }, GameClips::DrawingWeight(i));
    build.Then([parts](World& world) {
        BuildAudioPlayers(world);
        Connect(world, *parts);
        MakeEffectRoom(world);
        if (parts->hudManager) parts->hudManager->SetActive(true);
    });
}

void BuildLoad(World& world) {
    PrepareContent(world);
    // Lives for the whole run; a later one removes itself.
    world.CreateGameObject("Localization")->AddComponent<Localization>();
    Ads(world);
    // Its Load component loads the game scene with the progress bar.
    BuildLoadScreen(world);
}

}  // namespace

std::string TutorialLevelPath() {
    return ContentPath("levels/tutorial.json");
}

void PrepareContent(World& world) {
    // The game scene takes the clips as it loads; they are drawn only where they are heard.
    GameClips::StartDrawingFor(world);
    RegisterPictures(world);
    AnimationSystem& animation = world.Get<AnimationSystem>();
    if (animation.contentRoot.empty()) animation.contentRoot = ContentRoot();
    // Once per world: a file that cannot be read is said once, not at every scene.
    if (PreparedContent& prepared = world.Get<PreparedContent>(); !prepared.textsRead) {
        prepared.textsRead = true;
        if (world.Get<Localize>().terms().TermCount() == 0) LoadSceneTexts(world, ContentRoot());
    }
}

void SetLevelFile(World& world, std::string path) { world.Get<PreparedContent>().levelFile = std::move(path); }

bool PrepareLevel(World& world) {
    PreparedContent& prepared = world.Get<PreparedContent>();
    prepared.level = ReadGameLevel(world);
    return prepared.level->Buildable();
}

void RegisterScenes(World& world) {
    world.RegisterScene(Scenes::Load, BuildLoad);
    world.RegisterSceneSteps(Scenes::Game, PlanGame);
}
