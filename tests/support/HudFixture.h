#pragma once
// A small game scene for tests of the HUD and the things the hero breaks: the managers, a hero
// with weapons and an aim point, the HUD objects UIManager needs (counters, icons, panels, hint,
// badges, label and icon templates), a follow camera, and builders for resource nodes, fences and
// doors. Templates sit under an inactive "Templates" root, as prefabs do: they never run
// themselves, and their copies start active.
//
// Time is driven by world.Step / world.RunFor; Run() does the same one frame at a time and notes
// when each sound was handed to the audio backend.

#include "game/core/AudioManager.h"
#include "game/core/Localization.h"
#include "game/core/ObjectPool.h"
#include "game/core/Save.h"
#include "game/economy/BlindBoxManager.h"
#include "game/economy/UIManager.h"
#include "game/meta/EventManager.h"
#include "game/meta/SignIn.h"
#include "game/player/PlayerManager.h"
#include "game/world/Bed.h"
#include "game/world/Disappear.h"
#include "game/world/Fence.h"
#include "game/world/Good.h"
#include "game/world/PathChild.h"
#include "game/world/Paths.h"
#include "game/world/Up.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/camera/Camera.h"
#include "platform/camera/FollowCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/All.h"
#include "tests/support/Props.h"

#include <string>
#include <utility>
#include <vector>

struct HudFixture {
    struct Heard {
        std::string sound;
        float time;                             // game time of the frame that played it
    };

    World world{{.echoLog = false}};
    Save* save = nullptr;
    AudioManager* audio = nullptr;
    UIManager* ui = nullptr;
    PlayerManager* hero = nullptr;
    Animator* heroAnim = nullptr;
    Transform* heroTarget = nullptr;            // the pieces of a burst fly here
    EventManager* events = nullptr;
    SignIn* signIn = nullptr;
    Localization* localization = nullptr;
    FollowCamera* camera = nullptr;
    Transform* templates = nullptr;             // inactive root of every template
    Transform* canvas = nullptr;
    std::vector<Heard> heard;

    static inline const char* sounds[] = {"Energy", "Click", "Arms", "frostimpact", "Stone", "Fall", "getCoin"};

    HudFixture() {
        ObjectPool::ResetInstance();
        for (const char* name : sounds)
            world.Get<AudioBank>().Add(std::string("Sound/") + name,
                                       std::make_shared<AudioClip>(name, 1, 8000, std::vector<float>(80, 0.0f)));
        SpriteAtlas& atlas = world.Get<SpriteAtlas>();
        for (int i = 0; i < 5; ++i) atlas.Add(Picture("resource", i), Vector2(20 + i));
        for (int i = 0; i < 5; ++i) atlas.Add(Picture("arms", i), Vector2(40 + i));
        for (int i = 0; i < 3; ++i) atlas.Add(Picture("gun", i), Vector2(60 + i));

        templates = world.CreateGameObject("Templates")->transform();
        templates->gameObject()->SetActive(false);
        BuildManagers();
        BuildHero();
        BuildHud();
    }
    ~HudFixture() { ObjectPool::ResetInstance(); }

    static std::string Picture(const char* kind, int index) { return kind + std::to_string(index); }

    // --- time and sound

    void Run(double seconds, double frame = 1.0 / 60.0) {
        const Ticks step = std::max<Ticks>(1, SecondsToTicks(frame));
        for (Ticks left = SecondsToTicks(seconds); left > 0; left -= step) {
            world.Step(TicksToSeconds(std::min(step, left)));
            CollectSounds();
        }
    }
    void CollectSounds() {
        auto& shots = static_cast<NullAudioBackend&>(world.Get<AudioSystem>().Backend()).oneShots;
        for (; collected < shots.size(); ++collected) heard.push_back({shots[collected].clip, world.time.time()});
    }
    std::vector<float> TimesOf(const std::string& sound) const {
        std::vector<float> out;
        for (const Heard& h : heard)
            if (h.sound == sound) out.push_back(h.time);
        return out;
    }
    int CountOf(const std::string& sound) const { return int(TimesOf(sound).size()); }

    // --- state

    void SetArmsLevel(int level) {
        world.save.Save(Keys::ArmsLevel, level);
        save->Init();
    }
    int Stored(std::string_view key) const { return world.save.Load(key, -999999); }

    // The hero's melee blow as its attack clip runs it: every active target within reach of the
    // aim point, in query order.
    void Blow(float reach = 1.5f) {
        for (Collider* c : world.Get<PhysicsWorld>().OverlapSphere(heroTarget->position(), reach)) {
            GameObject* go = c->gameObject();
            if (!go->activeInHierarchy()) continue;
            if (go->CompareTag("Facility")) go->GetComponent<Good>()->Tap();
            else if (go->name == "fence") go->GetComponent<Fence>()->Tap();
            else if (go->name == "Door") go->GetComponent<Disappear>()->Tap();
        }
    }
    void PlaceHeroAt(const Vector3& p) { hero->transform()->SetPosition(p); }

    // --- world builders

    struct Node {
        Good* good;
        GameObject* bad;
        GameObject* eff;
        GameObject* car;
    };
    Node AddNode(ResourceType type, int modelValue, const Vector3& at, bool withCar = true) {
        GameObject* go = world.CreateGameObject("node");
        go->SetActive(false);
        go->tag = "Facility";
        go->transform()->SetPosition(at);
        go->AddComponent<MeshCollider>()->SetMesh(CollisionMesh::Box(Vector3(1)));
        Good* good = go->AddComponent<Good>();
        good->resourceType = type;
        good->modelValue = modelValue;
        good->eff = world.CreateGameObject("ready", go->transform());
        if (withCar) {
            good->car = world.CreateGameObject("car", go->transform());
            good->car->SetActive(false);
        }
        GameObject* bad = world.CreateGameObject("wreck");
        bad->transform()->SetPosition(at);
        bad->SetActive(false);
        bad->AddComponent<Bed>()->good = go;
        good->bad = bad;
        good->cube = Burst();
        go->SetActive(true);
        return {good, bad, good->eff, good->car};
    }

    Fence* AddFence(int needLevel, const Vector3& at) { return TestProps::AddFence(world, needLevel, at); }
    Disappear* AddDoor(const Vector3& at) { return TestProps::AddDoor(world, at); }

    // A burst root (Paths) with three pieces aimed at the hero.
    GameObject* Burst() {
        GameObject* root = world.CreateGameObject("burst", templates);
        root->transform()->SetLocalScale(Vector3(0));
        root->AddComponent<Paths>();
        for (int i = 0; i < 3; ++i) {
            GameObject* piece = world.CreateGameObject("piece", root->transform());
            piece->transform()->SetLocalPosition(Vector3(float(i) - 1, 0, 0));
            piece->AddComponent<PathChild>()->target = heroTarget;
        }
        return root;
    }

private:
    size_t collected = 0;

    void BuildManagers() {
        GameObject* managers = world.CreateGameObject("Managers");
        save = managers->AddComponent<Save>();
        localization = world.CreateGameObject("Localization")->AddComponent<Localization>();
        localization->SetLanguageIsChinese(Language::EN);
        GameObject* audioObject = world.CreateGameObject("Audio");
        audio = audioObject->AddComponent<AudioManager>();
        GameObject* player = world.CreateGameObject("SoundPlayer", audioObject->transform());
        player->SetActive(false);
        audio->SoundPlayer = player->AddComponent<AudioSource>();
        audio->SoundPlayer->playOnAwake = false;
        player->SetActive(true);
        events = managers->AddComponent<EventManager>();
        signIn = managers->AddComponent<SignIn>();
        managers->AddComponent<BlindBoxManager>();
    }

    void BuildHero() {
        GameObject* go = world.CreateGameObject("Player");
        go->SetActive(false);
        go->tag = "Player";
        heroAnim = go->AddComponent<Animator>();
        hero = go->AddComponent<PlayerManager>();
        heroTarget = world.CreateGameObject("target", go->transform())->transform();
        heroTarget->SetLocalPosition(Vector3(0, 0, 1));
        hero->target = heroTarget->gameObject();
        for (int i = 0; i < 5; ++i) {
            GameObject* weapon = world.CreateGameObject("arms" + std::to_string(i + 1), go->transform());
            weapon->SetActive(false);
            hero->arms.emplace_back(weapon);
        }
        GameObject* blow = world.CreateGameObject("blow", templates);
        blow->transform()->SetLocalPosition(Vector3(0, 1, 0));
        hero->blow = blow;
        go->SetActive(true);
    }

    template <class T>
    T* Ui(const std::string& name, Transform* parent, bool active = true) {
        RectTransform* rt = RectTransform::Create(world, name, parent);
        rt->gameObject()->SetActive(active);
        return rt->gameObject()->AddComponent<T>();
    }
    GameObject* UiObject(const std::string& name, Transform* parent, bool active = true) {
        RectTransform* rt = RectTransform::Create(world, name, parent);
        rt->gameObject()->SetActive(active);
        return rt->gameObject();
    }
    // A panel as the scene keeps it closed: hidden at scale 0.
    GameObject* Panel(const std::string& name, bool active = false) {
        GameObject* go = UiObject(name, canvas, active);
        go->transform()->SetLocalScale(Vector3(0));
        return go;
    }

    void BuildHud() {
        GameObject* camObject = world.CreateGameObject("Main Camera");
        camObject->AddComponent<Camera>();
        camObject->transform()->SetPosition(Vector3(0, 20, -30));
        camera = camObject->AddComponent<FollowCamera>();

        GameObject* canvasObject = world.CreateGameObject("Canvas");
        canvasObject->AddComponent<Canvas>();
        canvas = canvasObject->transform();

        GameObject* hudObject = world.CreateGameObject("UIManager");
        hudObject->SetActive(false);
        ui = hudObject->AddComponent<UIManager>();

        ui->panel = Ui<Image>("Panel", canvas, false);
        ui->panel->color.a = 0;
        ui->set = Panel("Set");
        ui->sign = Panel("Sign");
        ui->mission = Panel("Mission");
        ui->blindBox = Panel("BlindBox");
        ui->blindBoxResult = Panel("BlindBoxResult");
        ui->plot = Panel("Plot", true);
        ui->plots = world.CreateGameObject("Plots");

        const char* names[] = {"Money", "Energy", "YellowOre", "RedOre", "Gear"};
        Ref<Text>* counters[] = {&ui->moneyText, &ui->energyText, &ui->yellowOreText, &ui->redOreText, &ui->gearText};
        Ref<GameObject>* prefabs[] = {&ui->moneyPrefab, &ui->energyPrefab, &ui->yellowOrePrefab, &ui->redOrePrefab,
                                      &ui->gearPrefab};
        Ref<GameObject>* icons[] = {&ui->moneyIcon, &ui->energyIcon, &ui->yellowOreIcon, &ui->redOreIcon, &ui->gearIcon};
        for (int i = 0; i < 5; ++i) {
            *counters[i] = Ui<Text>(std::string(names[i]) + "Text", canvas);
            Image* prefab = Ui<Image>(std::string(names[i]) + "Fly", templates);
            prefab->sprite = Picture("resource", i);
            *prefabs[i] = prefab->gameObject();
            GameObject* icon = UiObject(std::string(names[i]) + "Icon", canvas);
            icon->transform()->SetLocalPosition(Vector3(100.0f + 50.0f * float(i), 900, 0));
            *icons[i] = icon;
            ui->resourceSp.push_back(Picture("resource", i));
            ui->goldImage.push_back(Picture("resource", i));
        }
        GameObject* coinAnim = UiObject("CoinAnim", canvas);
        coinAnim->transform()->SetLocalPosition(Vector3(500, 500, 0));
        SetCoinAnimParent(coinAnim->transform());

        ui->text = Ui<Text>("Hint", canvas);
        ui->armsLevelImg = Ui<Image>("HintImage", canvas, false);
        ui->arms = Ui<Image>("ArmsBadge", canvas);
        ui->gun = Ui<Image>("GunBadge", canvas);
        ui->armsLevel = Ui<Text>("ArmsLevel", canvas);
        ui->gunLevel = Ui<Text>("GunLevel", canvas);
        for (int i = 0; i < 5; ++i) ui->armsSp.push_back(Picture("arms", i));
        for (int i = 0; i < 3; ++i) ui->gunSp.push_back(Picture("gun", i));

        ui->resourceParent = world.CreateGameObject("Resources")->transform();
        ui->valueParent = world.CreateGameObject("Values")->transform();
        ui->textValue = Label();
        for (int i = 0; i < 6; ++i) {
            GameObject* group = world.CreateGameObject("group" + std::to_string(i));
            group->SetActive(false);
            ui->resource.emplace_back(group);
        }
        ui->taskPoint = UiObject("TaskPoint", canvas, false);
        ui->task = UiObject("Task", canvas);
        ui->fall = world.CreateGameObject("fall", templates);
        ui->uiTip = UiObject("UiTip", canvas, false);
        ui->player = hero->gameObject();
        ui->playerCamera = camera;
        ui->eff = UiObject("Eff", canvas);
        hudObject->SetActive(true);
    }

    // The floating value label: a text and a picture under an Up.
    GameObject* Label() {
        GameObject* root = world.CreateGameObject("Value", templates);
        Up* up = root->AddComponent<Up>();
        up->text = Ui<Text>("Text", root->transform());
        up->money = Ui<Image>("Image", root->transform());
        return root;
    }

    // coinAnimParent is a private scene field; it is set the way a level file sets it.
    void SetCoinAnimParent(Transform* container) {
        struct Setter : FieldVisitor {
            Transform* value;
            void VisitRef(const char* name, RefBase& ref, const RefTarget&) override {
                if (std::string_view(name) == "coinAnimParent") ref.SetId(value->Id());
            }
        } setter;
        setter.value = container;
        ui->VisitFields(setter);
    }
};
