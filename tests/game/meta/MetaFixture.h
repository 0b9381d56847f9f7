#pragma once
// The game scene as the game builds it (managers, HUD with its panels, level), started in a world
// of its own with in-memory stores, a culture and a local clock set by the test. Stores and clock
// are set before Start, as a previous run would have left them; Restart loads the scene again, as
// a new launch would see it. Presses go through the event system at the centre of a control.

#include "content/Scenes.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/Keys.h"
#include "game/core/Localization.h"
#include "game/core/ObjectPool.h"
#include "game/core/Save.h"
#include "game/hud/UIManager.h"
#include "game/meta/MissionManager.h"
#include "game/meta/SettingManager.h"
#include "game/meta/SignIn.h"
#include "game/meta/SignInBtn.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/locale/Culture.h"
#include "platform/locale/LocalClock.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/All.h"
#include "tests/support/LocalDateTimePrint.h"

#include <gtest/gtest.h>

#include <string>

struct MetaFixture : ::testing::Test {
    World world;
    static constexpr double frame = 1.0 / 60.0;

    explicit MetaFixture(WorldOptions options = {.echoLog = false}) : world(std::move(options)) {
        ObjectPool::ResetInstance(world);
        clock().SetZone("UTC");
    }
    ~MetaFixture() override { ObjectPool::ResetInstance(world); }

    LocalClock& clock() { return world.Get<LocalClock>(); }
    Culture& culture() { return world.Get<Culture>(); }
    EventSystem& events() { return world.Get<EventSystem>(); }

    // Up to the end of the opening fly-over, which runs the daily sign-in check.
    void Start() {
        RegisterScenes(world);
        if (!Localization::Instance(world)) world.CreateGameObject("Localization")->AddComponent<Localization>();
        Restart();
    }
    void Restart() {
        world.LoadScene(Scenes::Game);
        Seconds(0.6);
        ASSERT_EQ(world.ActiveSceneName(), Scenes::Game);
        ASSERT_NE(SignIn::Instance(world), nullptr);
        Press("Canvas/plot/Plot");
        Seconds(4.0);
        ASSERT_TRUE(Shown("Canvas/uiTip")) << "the fly-over has ended";
        Seconds(0.35);   // a new day's panel has begun to open
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(frame);
    }
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }

    GameObject* At(const std::string& path) const {
        for (Transform* root : world.ActiveScene().roots) {
            const std::string& name = root->gameObject()->name;
            if (path == name) return root->gameObject();
            if (path.rfind(name + "/", 0) == 0)
                if (Transform* t = root->Find(path.substr(name.size() + 1))) return t->gameObject();
        }
        return nullptr;
    }
    template <class T>
    T* At(const std::string& path) const {
        GameObject* go = At(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    bool Shown(const std::string& path) const {
        GameObject* go = At(path);
        return go && go->activeInHierarchy();
    }

    // A finger on the control's centre; it must be the topmost thing there.
    void Press(const std::string& path) {
        GameObject* control = At(path);
        ASSERT_NE(control, nullptr) << path;
        ASSERT_TRUE(control->activeInHierarchy()) << path << " is hidden";
        const Vector2 at = RectTransformUtility::ScreenCenter(*control->GetComponent<RectTransform>());
        GameObject* top = events().RaycastTop(at);
        ASSERT_TRUE(top && top->transform()->IsChildOf(*control->transform()))
            << path << " is covered by " << (top ? top->name : "nothing");
        events().Click(at);
    }

    UIManager* ui() const { return UIManager::Instance(world); }
    Save* save() const { return Save::Instance(world); }
    DataManager* data() const { return DataManager::Instance(world); }
    SignIn* signIn() const { return SignIn::Instance(world); }

    int Pref(std::string_view key) const { return world.prefs.GetInt(key, -1); }
    std::string Text(const std::string& path) const {
        ::Text* text = At<::Text>(path);
        return text ? text->text : "<no text at " + path + ">";
    }
    int CountOf(const std::string& sound) {
        int n = 0;
        for (const auto& shot : static_cast<NullAudioBackend&>(world.Get<AudioSystem>().Backend()).oneShots)
            n += shot.clip == sound;
        return n;
    }
};
