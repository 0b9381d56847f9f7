#pragma once
// The game as the application starts it: the boot scene "Load", which hands over to "Tutorial",
// in a world of its own with in-memory stores. Time is stepped in frames of 1/60 s; input comes
// through the event system as a player's fingers.

#include "content/Scenes.h"
#include "game/core/Keys.h"
#include "game/core/ObjectPool.h"
#include "game/hud/UIManager.h"
#include "platform/locale/Culture.h"
#include "platform/locale/LocalClock.h"
#include "platform/scene/All.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/All.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct GameSceneFixture : ::testing::Test {
    World world{{.echoLog = false}};
    EventSystem& events = world.Get<EventSystem>();

    GameSceneFixture() { ObjectPool::ResetInstance(world); }
    ~GameSceneFixture() override { ObjectPool::ResetInstance(world); }

    // Boots on "Load" and runs until "Tutorial" has had its first frames: the loading scene builds
    // it over some frames and shows a full bar for a second before it switches over.
    void Boot() {
        RegisterScenes(world);
        world.LoadScene(Scenes::Load);
        BootFrames(world);
        ASSERT_EQ(world.ActiveSceneName(), Scenes::Game);
        Frames(2);
    }
    static void BootFrames(World& w) {
        for (int frame = 0; frame < 600 && w.ActiveSceneName() != Scenes::Game; ++frame) w.Step(1.0 / 60.0);
    }
    void Frame() { world.Step(1.0 / 60.0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }

    static Vector2 ScreenCentre(GameObject* go) {
        const auto corners = go->GetComponent<RectTransform>()->GetWorldCorners();
        return Vector2((corners[0] + corners[2]) * 0.5f);
    }

    // Today's sign-in claimed already, before the boot: no calendar opens over the game.
    void ClaimTodaysSignIn() {
        world.prefs.SetInt(Keys::SignNum, 1);
        world.prefs.SetString(Keys::SignData, world.Get<Culture>().FormatDateTime(world.Get<LocalClock>().Now()));
    }

    // The story panel holds the screen until its button is pressed; the fly-over then hands the
    // camera to the hero and shows the joystick tip.
    void StartPlaying() {
        Seconds(1);
        events.Click(ScreenCentre(ObjectAt("Canvas/plot/Plot")));
        Seconds(4.5);
        ASSERT_FALSE(ObjectAt("Canvas/plot")->activeSelf());
        ASSERT_TRUE(ObjectAt("Canvas/uiTip")->activeSelf());
        // A first day of play opens the sign-in calendar over everything: claim the day as a player would.
        UIManager* ui = UIManager::Instance(world);
        if (ui->sign->activeSelf()) {
            events.Click(ScreenCentre(ObjectAt("Canvas/sign/SignBtnOnClick")));
            Seconds(1);
        }
        ASSERT_FALSE(ObjectAt("Canvas/panel")->activeSelf()) << "nothing may cover the joystick";
    }

    std::vector<std::string> Lines(LogLevel level) const {
        std::vector<std::string> out;
        for (const LogLine& line : world.log.Lines())
            if (line.level == level) out.push_back(line.text);
        return out;
    }
    GameObject* ObjectAt(const std::string& path) const {
        for (Transform* root : world.ActiveScene().roots) {
            const std::string& name = root->gameObject()->name;
            if (path == name) return root->gameObject();
            if (path.rfind(name + "/", 0) == 0)
                if (Transform* t = root->Find(path.substr(name.size() + 1))) return t->gameObject();
        }
        return nullptr;
    }
};
