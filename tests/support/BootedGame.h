#pragma once
// The shipped game booted as the application boots it ("Load", then "Tutorial"), in a world of
// its own with in-memory stores, played through its own controls: a press lands where a finger
// would, on whatever is on top. The ads network answers as set before booting; headless, a shown
// ad closes itself when its countdown ends. Frames are 1/60 s of real time.

#include "content/Scenes.h"
#include "game/core/Keys.h"
#include "game/core/ObjectPool.h"
#include "game/core/Save.h"
#include "game/hud/UIManager.h"
#include "platform/ads/AdsSdk.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/All.h"

#include <gtest/gtest.h>

#include <string>

struct BootedGame {
    World world{{.echoLog = false}};
    AdsSdk& sdk = world.Get<AdsSdk>();

    BootedGame() { ObjectPool::ResetInstance(world); }
    ~BootedGame() { ObjectPool::ResetInstance(world); }
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    void BootWith(AdsMode mode, bool closesByItself = true) {
        sdk.SetMode(mode);
        sdk.completeByItself = closesByItself;
        RegisterScenes(world);
        world.LoadScene(Scenes::Load);
        // The loading scene builds the game scene over some frames, then shows a full bar for a second.
        for (int frame = 0; frame < 600 && world.ActiveSceneName() != Scenes::Game; ++frame) Frame();
        ASSERT_EQ(world.ActiveSceneName(), Scenes::Game);
        Frames(2);
    }
    // Closes the story panel, lets the camera fly over and takes the day's sign-in reward if the
    // calendar opens, as the first presses of a game do.
    void StartPlay() {
        ASSERT_TRUE(Click("Canvas/plot/Plot"));
        Seconds(4);
        // A new day opens the calendar just after the fly-over; a day already signed does not.
        for (int frame = 0; frame < 120; ++frame, Frame()) {
            GameObject* sign = Find("Canvas/sign");
            if (!sign || !sign->activeSelf() || sign->transform()->localScale().x < 0.999f) continue;
            ASSERT_TRUE(Click("Canvas/sign/SignBtnOnClick"));
            Seconds(0.6);
            break;
        }
    }

    void Frame() { world.Step(1.0 / 60.0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }

    // A press and release at the centre of an active UI object.
    bool Click(GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        const auto corners = go->GetComponent<RectTransform>()->GetWorldCorners();
        world.Get<EventSystem>().Click(Vector2((corners[0] + corners[2]) * 0.5f));
        return true;
    }
    bool Click(const std::string& path) { return Click(Find(path)); }
    // By path from a root of the game scene, inactive objects included; else an active object of
    // any scene (the ads' screens are kept across scenes).
    GameObject* Find(const std::string& path) const {
        for (Transform* root : world.ActiveScene().roots) {
            const std::string& name = root->gameObject()->name;
            if (path == name) return root->gameObject();
            if (path.rfind(name + "/", 0) == 0)
                if (Transform* t = root->Find(path.substr(name.size() + 1))) return t->gameObject();
        }
        return world.Find(path);
    }

    int Pref(std::string_view key) const { return world.prefs.GetInt(key, 0); }
    int Held(std::string_view key) const { return world.save.Load(key, 0); }
    void SetHeld(std::string_view key, int amount) {
        world.save.Save(key, amount);
        Save::Instance(world)->Init();
    }
    bool TaskPointShown() const { return UIManager::Instance(world)->taskPoint->activeSelf(); }
};
