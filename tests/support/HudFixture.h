#pragma once
// A small game scene for tests of the HUD and the things the hero breaks, put together by the
// game's own builders: the managers, the audio players, the HUD, and a level file with the hero
// and six empty resource groups "Area1" to "Area6". Nodes, fences, doors and characters are prefab
// kinds, each placed by a level file of its own. The camera is a plain follow camera.
//
// The hero's animator plays no clips here: a test calls the clips' events (Tap) itself. Time is
// driven by world.Step / world.RunFor; Run() does the same one frame at a time and notes when each
// sound was handed to the audio backend.

#include "content/Catalog.h"
#include "content/GameTypes.h"
#include "content/LevelLoader.h"
#include "content/Scenes.h"
#include "content/audio/AudioPlayers.h"
#include "content/hud/Hud.h"
#include "content/prefabs/PrefabKit.h"
#include "content/prefabs/Prefabs.h"
#include "game/core/AudioManager.h"
#include "game/core/Keys.h"
#include "game/core/Localization.h"
#include "game/core/ObjectPool.h"
#include "game/core/Save.h"
#include "game/economy/BlindBoxManager.h"
#include "game/hud/UIManager.h"
#include "game/meta/EventManager.h"
#include "game/meta/SignIn.h"
#include "game/player/PlayerManager.h"
#include "game/world/Disappear.h"
#include "game/world/Fence.h"
#include "game/world/Good.h"
#include "game/world/PathChild.h"
#include "game/world/Up.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/camera/Camera.h"
#include "platform/camera/FollowCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/All.h"

#include <gtest/gtest.h>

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
    Transform* heroTarget = nullptr;            // the aim point; the pieces of a burst fly here
    EventManager* events = nullptr;
    SignIn* signIn = nullptr;
    Localization* localization = nullptr;
    FollowCamera* camera = nullptr;
    Transform* templates = nullptr;             // inactive root of every template
    Transform* canvas = nullptr;
    std::vector<Heard> heard;

    HudFixture() {
        ObjectPool::ResetInstance(world);
        PrepareContent(world);
        templates = PrefabKit::TemplateRoot(world);
        BuildManagers();
        audio = BuildAudioPlayers(world);
        BuildCamera();
        Hud hud = BuildHud(world);
        ui = hud.ui;
        canvas = hud.canvas;
        ui->eff->SetActive(true);               // the hurt overlay up, so that whatever hides it shows
        BuildLevel();
        ui->playerCamera = camera;
        hud.manager->SetActive(true);
    }
    ~HudFixture() { ObjectPool::ResetInstance(world); }

    // The size the atlas draws a picture at.
    Vector2 NativeSize(const std::string& sprite) const {
        const SpriteInfo* info = world.Find<SpriteAtlas>()->Find(sprite);
        return info ? info->size : Vector2(-1);
    }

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

    // --- world builders: prefab kinds placed by level files

    // Loads a level file of one entry and returns the object it placed; its bursts fly to the hero.
    GameObject* Load(const std::string& entry) {
        LevelLoader loader(world, GameCatalog());
        GameObject* root = loader.LoadText(R"({"version": 1, "objects": [)" + entry + "]}", "test level", "Level");
        EXPECT_FALSE(loader.HadErrors()) << entry;
        AimBursts();
        return root && root->transform()->GetChild(0) ? root->transform()->GetChild(0)->gameObject() : nullptr;
    }
    GameObject* Place(const char* kind, const Vector3& at, const std::string& name = "") {
        return Load(std::string(R"({"prefab": ")") + kind + R"(", "position": )" + Json(at) +
                    (name.empty() ? "" : R"(, "name": ")" + name + "\"") + "}");
    }
    static std::string Json(const Vector3& v) {
        return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
    }

    struct Node {
        Good* good;
        GameObject* bad;
        GameObject* eff;
        GameObject* car;
    };
    // A node of the type's kind named "node"; withCar gives it a car (a part shown while it is being
    // broken), which only the gear kind has of its own.
    Node AddNode(ResourceType type, int modelValue, const Vector3& at, bool withCar = true) {
        static const char* const kinds[] = {PrefabKind::moneyNode, PrefabKind::energyNode, PrefabKind::yellowOreNode,
                                            PrefabKind::redOreNode, PrefabKind::gearNode};
        const bool ownCar = type == ResourceType::Gear;
        const std::string car = withCar && !ownCar ? R"(, "car": "node/car")" : "";
        const std::string children = withCar && !ownCar ? R"(, "children": [{"name": "car", "active": false}])" : "";
        GameObject* go = Load(std::string(R"({"prefab": ")") + kinds[int(type)] + R"(", "name": "node", "position": )" +
                              Json(at) + R"(, "components": [{"type": "Good", "modelValue": )" +
                              std::to_string(modelValue) + car + "}]" + children + "}");
        Good* good = go->GetComponent<Good>();
        if (!withCar) good->car = nullptr;
        return {good, good->bad, good->eff, good->car};
    }

    Fence* AddFence(int needLevel, const Vector3& at) {
        Fence* fence = Place(PrefabKind::fence, at)->GetComponent<Fence>();
        fence->needLevel = needLevel;
        return fence;
    }
    // The door's "Door", which carries its collider, under its frame.
    Disappear* AddDoor(const Vector3& at) { return Place(PrefabKind::door, at)->GetComponentInChildren<Disappear>(); }

private:
    size_t collected = 0;

    void BuildManagers() {
        GameObject* managers = world.CreateGameObject("Managers");
        save = managers->AddComponent<Save>();
        localization = world.CreateGameObject("Localization")->AddComponent<Localization>();
        localization->SetLanguageIsChinese(Language::EN);
        events = managers->AddComponent<EventManager>();
        signIn = managers->AddComponent<SignIn>();
        managers->AddComponent<BlindBoxManager>();
    }

    void BuildCamera() {
        GameObject* go = world.CreateGameObject("Main Camera");
        go->AddComponent<Camera>();
        go->transform()->SetPosition(Vector3(0, 20, -30));
        camera = go->AddComponent<FollowCamera>();
    }

    // The hero at the origin, its clips left out, and the resource groups, hidden.
    void BuildLevel() {
        std::string entries = R"({"prefab": "hero", "components": [{"type": "Animator", "controllerPath": ""}]})";
        for (int i = 1; i <= 6; ++i) entries += R"(, {"name": "Area)" + std::to_string(i) + R"(", "active": false})";
        LevelLoader loader(world, GameCatalog());
        GameObject* level = loader.LoadText(R"({"version": 1, "objects": [)" + entries + "]}", "hud level", "Level");
        EXPECT_FALSE(loader.HadErrors());
        hero = level->GetComponentInChildren<PlayerManager>(true);
        heroAnim = hero->GetComponent<Animator>();
        heroTarget = hero->target->transform();
        ui->player = hero->gameObject();
        for (Transform* child : level->transform()->Children())
            if (child->gameObject()->name.starts_with("Area")) ui->resource.emplace_back(child->gameObject());
        AimBursts();
    }

    // As the game scene does: every burst's pieces fly into the hero's aim point.
    void AimBursts() {
        if (!heroTarget) return;
        std::vector<PathChild*> pieces;
        templates->gameObject()->GetComponentsInChildren(pieces, true);
        for (PathChild* piece : pieces)
            if (!piece->target) piece->target = heroTarget;
    }
};
