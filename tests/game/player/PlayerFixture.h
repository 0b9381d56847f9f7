#pragma once
// A small scene for the joystick and the hero, put together by the game's own builders: the
// managers the hero calls (Save, the audio players, GameControl with the bullet kind), the HUD
// with its joystick "RemoteBg/Core", and a one-entry level file holding the hero. Walls, nodes,
// fences, doors and characters are prefab kinds, each placed by a level file of its own.
//
// Time moves in whole physics steps (Frame: one 0.02 s frame with exactly one step) or by Run.

#include "content/Catalog.h"
#include "content/GameTypes.h"
#include "content/LevelLoader.h"
#include "content/Scenes.h"
#include "content/audio/AudioPlayers.h"
#include "content/hud/Hud.h"
#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "game/player/GameControl.h"
#include "game/core/Keys.h"
#include "game/core/ObjectPool.h"
#include "game/core/Save.h"
#include "game/hud/UIManager.h"
#include "game/player/DragController.h"
#include "game/player/Ordinary.h"
#include "game/player/PlayerManager.h"
#include "game/world/Disappear.h"
#include "game/world/Fence.h"
#include "game/world/Good.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/All.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct PlayerFixtureOptions {
    bool hero = true;
    bool clips = false;                         // the hero plays its clips; else a test calls their events
};

struct PlayerFixture {
    using Options = PlayerFixtureOptions;

    static constexpr float step = 0.02f;
    static inline const Vector3 start{0, 1, 0}; // where the level places the hero

    World world{{.echoLog = false}};
    Save* save = nullptr;
    UIManager* ui = nullptr;
    GameControl* control = nullptr;
    // Joystick.
    Transform* base = nullptr;                  // "RemoteBg"
    DragController* knob = nullptr;             // "RemoteBg/Core"
    Vector2 home;                               // the base's home, screen pixels
    float baseWidth = 0;
    // Hero.
    PlayerManager* hero = nullptr;
    Animator* anim = nullptr;
    Rigidbody* body = nullptr;
    CapsuleCollider* capsule = nullptr;
    Image* bar = nullptr;

    explicit PlayerFixture(Options options = {}) {
        ObjectPool::ResetInstance(world);
        world.Get<Screen>().SetSize(1080, 1920);
        PrepareContent(world);
        BuildManagers();
        BuildJoystick();
        if (options.hero) BuildHero(options.clips);
    }
    ~PlayerFixture() { ObjectPool::ResetInstance(world); }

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
    // The hero's aim point, where its melee search is centred.
    Vector3 Aim() const { return hero->target->transform()->position(); }

    static std::vector<bool> Shown(const std::vector<Ref<GameObject>>& models) {
        std::vector<bool> out;
        for (const Ref<GameObject>& m : models) out.push_back(m->activeSelf());
        return out;
    }

    // --- world builders: prefab kinds placed by level files

    // The wall kind (a unit block standing one unit below its origin) scaled to a box of the given
    // centre and size.
    GameObject* AddWall(const Vector3& center, const Vector3& size, const std::string& tag = "Wall") {
        const Vector3 scale = size / Vector3(1, 4, 1);
        GameObject* go = Place(PrefabKind::wall, center - Vector3(0, scale.y, 0), scale);
        go->tag = tag;
        return go;
    }

    // A node of the type's kind paying 100 over its life.
    Good* AddNode(ResourceType type, const Vector3& at) {
        static const char* const kinds[] = {PrefabKind::moneyNode, PrefabKind::energyNode, PrefabKind::yellowOreNode,
                                            PrefabKind::redOreNode, PrefabKind::gearNode};
        Good* good = Place(kinds[int(type)], at)->GetComponent<Good>();
        good->modelValue = 100;
        return good;
    }

    Fence* AddFence(int needLevel, const Vector3& at) {
        Fence* fence = Place(PrefabKind::fence, at)->GetComponent<Fence>();
        fence->needLevel = needLevel;
        return fence;
    }
    // The door's "Door", which carries its collider, under its frame.
    Disappear* AddDoor(const Vector3& at) { return Place(PrefabKind::door, at)->GetComponentInChildren<Disappear>(); }

    // A bystander (tag "Ordinary") or a police (tag "Police", layer 6).
    Ordinary* AddCharacter(const std::string& tag, const Vector3& at) {
        return Place(tag == "Police" ? PrefabKind::police : PrefabKind::bystander, at)->GetComponent<Ordinary>();
    }

private:
    size_t soundsSeen = 0;

    static std::string Json(const Vector3& v) {
        return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
    }
    // Loads a level file of one entry and returns the object it placed.
    GameObject* Load(const std::string& entry) {
        LevelLoader loader(world, GameCatalog());
        GameObject* root = loader.LoadText(R"({"version": 1, "objects": [)" + entry + "]}", "test level", "Level");
        EXPECT_FALSE(loader.HadErrors()) << entry;
        return root && root->transform()->GetChild(0) ? root->transform()->GetChild(0)->gameObject() : nullptr;
    }
    GameObject* Place(const char* kind, const Vector3& at, const Vector3& scale = Vector3(1)) {
        return Load(std::string(R"({"prefab": ")") + kind + R"(", "position": )" + Json(at) + R"(, "scale": )" +
                    Json(scale) + "}");
    }

    void BuildManagers() {
        GameObject* managers = world.CreateGameObject("Managers");
        managers->SetActive(false);
        save = managers->AddComponent<Save>();
        control = managers->AddComponent<GameControl>();
        control->bullet = BuildBullet(world, PrefabKit::TemplateRoot(world));
        // Put off its origin, so that a shot that kept the template's placement would show.
        control->bullet->transform()->SetLocalPosition(Vector3(5, 5, 5));
        control->bullet->transform()->SetLocalEulerAngles(Vector3(0, 90, 0));
        managers->SetActive(true);
        BuildAudioPlayers(world);
    }

    void BuildJoystick() {
        Hud hud = BuildHud(world);
        ui = hud.ui;
        knob = hud.joystick;
        base = knob->transform()->parent();
        // The story is over and the fly-over has shown the tip: the joystick is free to take presses.
        ui->plot->SetActive(false);
        ui->uiTip->SetActive(true);
        ui->eff->SetActive(true);               // the hurt overlay up, so that whatever hides it shows
        hud.manager->SetActive(true);
        home = Vector2(base->position());
        baseWidth = base->GetComponent<RectTransform>()->rect().width;
    }

    void BuildHero(bool clips) {
        const std::string animator = clips ? "" : R"(, "components": [{"type": "Animator", "controllerPath": ""}])";
        GameObject* go = Load(R"({"prefab": "hero", "position": )" + Json(start) + animator + "}");
        hero = go->GetComponent<PlayerManager>();
        hero->touch = knob;
        ui->player = go;
        anim = go->GetComponent<Animator>();
        body = go->GetComponent<Rigidbody>();
        capsule = go->GetComponent<CapsuleCollider>();
        bar = hero->bloodBar;
    }
};
