#pragma once
// A small scene for the joystick and the hero: a screen canvas (scale 1) with the touch area,
// its base "RemoteBg" and knob "RemoteBg/Core"; the hero with body, capsule, animator, aim point,
// muzzle, weapon models and health bar; the managers the hero calls (Save, AudioManager, a HUD
// with just its tip and eff objects, GameControl with the bullet template); and builders for
// walls and targets. Templates sit under an inactive root, as prefabs do.
//
// Time moves in whole physics steps (Frame: one 0.02 s frame with exactly one step) or by Run.

#include "game/core/AudioManager.h"
#include "game/core/GameControl.h"
#include "game/core/Keys.h"
#include "game/core/ObjectPool.h"
#include "game/core/Save.h"
#include "game/economy/UIManager.h"
#include "game/player/DragBgController.h"
#include "game/player/DragController.h"
#include "game/player/Ordinary.h"
#include "game/player/PlayerManager.h"
#include "game/world/Disappear.h"
#include "game/world/Fence.h"
#include "game/world/Good.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/All.h"
#include "tests/support/Props.h"

#include <filesystem>
#include <string>
#include <vector>

struct PlayerFixtureOptions {
    bool hero = true;
    bool clips = false;                         // the hero's animator plays content/anim/player.json
};

struct PlayerFixture {
    using Options = PlayerFixtureOptions;

    static inline const char* sounds[] = {"Stone", "Fall", "frostimpact", "Hit_01", "Gun", "Die", "Arms"};
    static constexpr float step = 0.02f;
    static inline const Vector2 home{300, 400};  // the base's home, screen pixels
    static constexpr float baseWidth = 300;

    World world{{.echoLog = false}};
    Transform* templates = nullptr;
    Save* save = nullptr;
    UIManager* ui = nullptr;
    GameControl* control = nullptr;
    // Joystick.
    GameObject* area = nullptr;
    Transform* base = nullptr;
    DragController* knob = nullptr;
    // Hero.
    PlayerManager* hero = nullptr;
    Animator* anim = nullptr;
    Rigidbody* body = nullptr;
    CapsuleCollider* capsule = nullptr;
    Image* bar = nullptr;

    explicit PlayerFixture(Options options = {}) {
        ObjectPool::ResetInstance();
        world.Get<Screen>().SetSize(1080, 1920);
        world.Get<AudioSystem>();
        world.Get<AnimationSystem>().contentRoot =
            (std::filesystem::path(__FILE__).parent_path() / "../../../content").string();
        for (const char* name : sounds)
            world.Get<AudioBank>().Add(std::string("Sound/") + name,
                                       std::make_shared<AudioClip>(name, 1, 8000, std::vector<float>(80, 0.0f)));
        templates = world.CreateGameObject("Templates")->transform();
        templates->gameObject()->SetActive(false);
        BuildManagers();
        BuildJoystick();
        if (options.hero) BuildHero(options.clips);
    }
    ~PlayerFixture() { ObjectPool::ResetInstance(); }

    // --- time, input, sound

    void Frame() { world.Step(step); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Run(double seconds) { Frames(int(seconds / step + 0.5)); }

    EventSystem& events() { return world.Get<EventSystem>(); }
    // A press that becomes a drag to `to` (past the drag threshold on the way).
    void Drag(Vector2 from, Vector2 to) {
        events().PointerDown(from);
        events().PointerMove(to);
    }

    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const auto& shot : static_cast<NullAudioBackend&>(world.Find<AudioSystem>()->Backend()).oneShots)
            out.push_back(shot.clip);
        return out;
    }
    std::vector<std::string> TakeSounds() {
        std::vector<std::string> all = Sounds();
        std::vector<std::string> out(all.begin() + std::ptrdiff_t(soundsSeen), all.end());
        soundsSeen = all.size();
        return out;
    }

    void SetLevels(int arms, int gun) {
        world.save.Save(Keys::ArmsLevel, arms);
        world.save.Save(Keys::GunLevel, gun);
        save->Init();
    }
    int Code() const { return anim->GetInteger("Player"); }
    PhysicsWorld& physics() { return world.Get<PhysicsWorld>(); }

    static std::vector<bool> Shown(const std::vector<Ref<GameObject>>& models) {
        std::vector<bool> out;
        for (const Ref<GameObject>& m : models) out.push_back(m->activeSelf());
        return out;
    }

    // --- world builders

    GameObject* AddWall(const Vector3& center, const Vector3& size, const std::string& tag = "Wall") {
        GameObject* go = world.CreateGameObject("wall");
        go->tag = tag;
        go->transform()->SetPosition(center);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }

    Good* AddNode(ResourceType type, const Vector3& at) {
        GameObject* go = world.CreateGameObject("node");
        go->tag = "Facility";
        go->transform()->SetPosition(at);
        go->AddComponent<MeshCollider>()->SetMesh(CollisionMesh::Box(Vector3(1)));
        Good* good = go->AddComponent<Good>();
        good->resourceType = type;
        good->modelValue = 100;
        return good;
    }

    Fence* AddFence(int needLevel, const Vector3& at) { return TestProps::AddFence(world, needLevel, at); }
    Disappear* AddDoor(const Vector3& at) { return TestProps::AddDoor(world, at); }

    // A bystander (tag "Ordinary") or a police (tag "Police", layer 6).
    Ordinary* AddCharacter(const std::string& tag, const Vector3& at) {
        GameObject* go = world.CreateGameObject("Alien");
        go->SetActive(false);
        go->tag = tag;
        if (tag == "Police") go->SetLayer(6);
        go->transform()->SetPosition(at);
        go->AddComponent<CapsuleCollider>()->SetRadius(0.4f);
        Ordinary* character = go->AddComponent<Ordinary>();
        go->SetActive(true);
        return character;
    }

private:
    size_t soundsSeen = 0;

    void BuildManagers() {
        GameObject* managers = world.CreateGameObject("Managers");
        save = managers->AddComponent<Save>();
        GameObject* audioObject = world.CreateGameObject("Audio");
        AudioManager* audio = audioObject->AddComponent<AudioManager>();
        GameObject* player = world.CreateGameObject("SoundPlayer", audioObject->transform());
        player->SetActive(false);
        audio->SoundPlayer = player->AddComponent<AudioSource>();
        audio->SoundPlayer->playOnAwake = false;
        player->SetActive(true);

        GameObject* bullet = world.CreateGameObject("bullet", templates);
        bullet->transform()->SetLocalPosition(Vector3(5, 5, 5));
        bullet->transform()->SetLocalEulerAngles(Vector3(0, 90, 0));
        control = managers->AddComponent<GameControl>();
        control->bullet = bullet;
    }

    RectTransform* Ui(const std::string& name, Transform* parent, Vector2 size, Vector2 pivot) {
        RectTransform* rt = RectTransform::Create(world, name, parent);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->gameObject()->AddComponent<Image>();
        return rt;
    }

    void BuildJoystick() {
        RectTransform* canvasRect = RectTransform::Create(world, "Canvas");
        Canvas* canvas = canvasRect->gameObject()->AddComponent<Canvas>();
        canvas->referenceResolution = {1080, 1920};
        canvas->Refresh();

        GameObject* hud = world.CreateGameObject("UIManager");
        hud->SetActive(false);
        ui = hud->AddComponent<UIManager>();
        ui->uiTip = RectTransform::Create(world, "UiTip", canvasRect->transform())->gameObject();
        ui->eff = RectTransform::Create(world, "Eff", canvasRect->transform())->gameObject();
        hud->SetActive(true);

        // Built inactive: the touch area finds its children as it wakes.
        RectTransform* touch = Ui("Touch", canvasRect->transform(), {1080, 900}, Vector2(0));
        area = touch->gameObject();
        area->SetActive(false);
        touch->transform()->SetPosition(Vector3(0));
        RectTransform* baseRect = Ui("RemoteBg", touch->transform(), {baseWidth, baseWidth}, Vector2(0.5f));
        baseRect->transform()->SetPosition({home.x, home.y, 0});
        base = baseRect->transform();
        RectTransform* knobRect = Ui("Core", base, {100, 100}, Vector2(0.5f));
        knobRect->transform()->SetLocalPosition(Vector3(0));
        knob = knobRect->gameObject()->AddComponent<DragController>();
        area->AddComponent<DragBgController>();
        area->SetActive(true);
    }

    void BuildHero(bool clips) {
        GameObject* go = world.CreateGameObject("Player");
        go->SetActive(false);
        go->tag = "Player";
        go->SetLayer(7);
        go->transform()->SetPosition(Vector3(0, 1, 0));
        body = go->AddComponent<Rigidbody>();
        capsule = go->AddComponent<CapsuleCollider>();
        anim = go->AddComponent<Animator>();
        if (clips) anim->controllerPath = "anim/player.json";
        hero = go->AddComponent<PlayerManager>();
        hero->touch = knob;
        hero->facilityRadius = 1.5f;
        hero->serveRadius = 8;
        GameObject* target = world.CreateGameObject("target", go->transform());
        target->transform()->SetLocalPosition(Vector3(0, 0, 1));
        hero->target = target;
        GameObject* muzzle = world.CreateGameObject("bulletPos", go->transform());
        muzzle->transform()->SetLocalPosition(Vector3(0.3f, 0.5f, 0.8f));
        hero->bulletPos = muzzle;
        for (int i = 0; i < 5; ++i) {
            GameObject* weapon = world.CreateGameObject("arms" + std::to_string(i + 1), go->transform());
            weapon->SetActive(false);
            hero->arms.emplace_back(weapon);
        }
        for (int i = 0; i < 3; ++i) {
            GameObject* weapon = world.CreateGameObject("gun" + std::to_string(i + 1), go->transform());
            weapon->SetActive(false);
            hero->gun.emplace_back(weapon);
        }
        GameObject* blood = world.CreateGameObject("Blood", go->transform());
        blood->SetActive(false);
        hero->blood = blood;
        bar = RectTransform::Create(world, "BloodBar", blood->transform())->gameObject()->AddComponent<Image>();
        bar->type = ImageType::Filled;
        hero->bloodBar = bar;

        GameObject* knife = world.CreateGameObject("Knife", templates);
        knife->transform()->SetLocalPosition(Vector3(0, 0.5f, 0.3f));
        hero->eff = knife;
        GameObject* blow = world.CreateGameObject("Blow", templates);
        blow->transform()->SetLocalPosition(Vector3(0, 1, 0));
        hero->blow = blow;
        go->SetActive(true);
    }
};
