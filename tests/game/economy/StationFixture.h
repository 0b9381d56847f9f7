#pragma once
// The three stations in a small level with the hero, built by the game's own builders (the HUD,
// the audio players, the level loader and the prefab kinds), in a world whose stores live in a
// folder of their own, so that a test can close the game and launch it again. The hero steps on
// a station by standing in it and off by going back to the origin; time goes in frames of 1/60 s.

#include "content/Catalog.h"
#include "content/GameTypes.h"
#include "content/LevelLoader.h"
#include "content/Scenes.h"
#include "content/audio/AudioPlayers.h"
#include "content/hud/Hud.h"
#include "game/core/GameModel.h"
#include "game/core/Keys.h"
#include "game/core/ObjectPool.h"
#include "game/core/Save.h"
#include "game/economy/ArmsLevelUp.h"
#include "game/economy/Finally.h"
#include "game/economy/GunLevelUp.h"
#include "game/hud/UIManager.h"
#include "game/player/DragController.h"
#include "game/player/PlayerManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/All.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct StationFixture : ::testing::Test {
    TempDir dir;
    std::unique_ptr<World> world;
    float armsX = 10, gunX = 20, finalX = 30;   // where the stations stand on the x axis
    bool withHud = true;                        // false: a world with no HUD (a tool's, a test's)
    size_t heard = 0;

    ~StationFixture() override {
        world.reset();
    }

    // Closes the game if it runs, and launches it on the stored state.
    void Launch() {
        world.reset();
        heard = 0;
        world = std::make_unique<World>(WorldOptions{.dataDir = dir.Str(), .echoLog = false});
        World& w = *world;
        PrepareContent(w);
        w.CreateGameObject("Managers")->AddComponent<Save>();
        BuildAudioPlayers(w);
        std::optional<Hud> hud;
        if (withHud) hud = BuildHud(w);
        LevelLoader loader(w, GameCatalog());
        GameObject* level = loader.LoadText(LevelText(), "stations", "Level");
        ASSERT_FALSE(loader.HadErrors());
        PlayerManager* hero = level->GetComponentInChildren<PlayerManager>(true);
        ASSERT_NE(hero, nullptr);
        if (hud) {
            hero->touch = hud->joystick;
            hud->ui->player = hero->gameObject();
            hud->manager->SetActive(true);
        }
        Frame();
    }

    // Stores a state for the next launch.
    void Store(std::string_view key, int value) {
        World w({.dataDir = dir.Str(), .echoLog = false});
        w.save.Save(key, value);
    }

    // --- the hero

    void Hold(ResourceType type, int amount) {
        world->save.Save(ResourceName(type), amount);
        Save::Instance(*world)->Init();
    }
    int Held(ResourceType type) const { return GameModel::Amount(*world, ResourceName(type)); }
    void StepOn(float x) { Hero().transform()->SetPosition(Vector3(x, 0, 0)); }
    void StepOff() { Hero().transform()->SetPosition(Vector3(0)); }
    PlayerManager& Hero() const { return *PlayerManager::Instance(*world); }
    bool EffectShown(int index) const { return Hero().effs.at(size_t(index))->activeSelf(); }

    // --- time

    void Frame() { world->Step(1.0 / 60.0); }
    // Frames for the given seconds; after each, watch is called.
    void Run(double seconds, const std::function<void()>& watch = {}) {
        for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) {
            Frame();
            if (watch) watch();
        }
    }
    std::vector<std::string> SoundsSinceLastAsked() {
        auto& shots = static_cast<NullAudioBackend&>(world->Get<AudioSystem>().Backend()).oneShots;
        std::vector<std::string> out;
        for (; heard < shots.size(); ++heard) out.push_back(shots[heard].clip);
        return out;
    }
    static int Count(const std::vector<std::string>& sounds, const std::string& name) {
        return int(std::count(sounds.begin(), sounds.end(), name));
    }

    // Each change of a value, in order, as frames go by.
    template <class T>
    struct Changes {
        std::vector<T> values;
        void See(const T& value) {
            if (values.empty() || values.back() != value) values.push_back(value);
        }
    };

    // --- the stations

    ArmsLevelUp& Arms() const { return *ArmsLevelUp::Instance(*world); }
    GunLevelUp& Gun() const { return *GunLevelUp::Instance(*world); }
    Finally& Final() const {
        std::vector<Finally*> found;
        world->FindObjectsOfType(found, true);
        return *found.at(0);
    }
    int Stored(std::string_view key) const { return world->save.Load(key, -1); }

private:
    std::string LevelText() const {
        auto at = [](float x) { return "[" + std::to_string(x) + ", 0, 0]"; };
        return R"({"version": 1, "objects": [
            {"prefab": "hero", "position": [0, 0, 0]},
            {"name": "Stations", "children": [
                {"prefab": "arms-station", "position": )" +
               at(armsX) + R"(},
                {"prefab": "gun-station", "position": )" +
               at(gunX) + R"(},
                {"prefab": "final-station", "position": )" +
               at(finalX) + R"(}]}]})";
    }
};
