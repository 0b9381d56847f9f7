// Scenes of the world: registration, loads at once and in the background, the switch-over.

#include "platform/scene/SceneLoad.h"

#include "platform/scene/World.h"

#include <algorithm>
#include <utility>

// ---- the handle

float SceneLoad::progress() const {
    if (!world) return 0;
    // The serial tells this handle's load from a later one that took its place.
    if (const World::BackgroundLoad* load = world->background.get(); load && load->serial == serial) {
        const SceneBuild& build = load->build;
        // Exactly the built value once built, so that a caller's comparison with it holds.
        if (build.Finished()) return builtProgress;
        // With 3 of 12 weight done this is a quarter of builtProgress. A step that adds steps
        // raises the total, so the value can drop.
        return builtProgress * float(build.DoneWeight()) / float(std::max(build.TotalWeight(), 1));
    }
    return isDone() ? 1.0f : 0.0f;
}

// Serials rise with each background load, so a load that was replaced also counts as done once a
// later one has switched over: after load 2 does, 1 <= 2 holds.
bool SceneLoad::isDone() const { return world && serial <= world->switchedSerial; }

bool SceneLoad::allowSceneActivation() const {
    if (!world) return false;
    const World::BackgroundLoad* load = world->background.get();
    return load && load->serial == serial ? load->allow : isDone();
}

void SceneLoad::SetAllowSceneActivation(bool allow) {
    if (!world) return;
    World::BackgroundLoad* load = world->background.get();
    // Allowing again what is already allowed returns here, so it does not restart the wait below.
    if (!load || load->serial != serial || load->allow == allow) return;
    load->allow = allow;
    // RunBackgroundLoad wants a later frame than this one: allowed in frame 10, the switch comes
    // at the end of frame 11 at the earliest.
    if (allow) load->allowedAtFrame = world->time.frameCount();
}

// ---- the world's scenes

void World::RegisterScene(std::string name, std::function<void(World&)> build) {
    // The whole build becomes a single step of weight 1, so a background load runs it in one go.
    RegisterSceneSteps(std::move(name), [build = std::move(build)](World&, SceneBuild& steps) { steps.Then(build); });
}

void World::RegisterSceneSteps(std::string name, ScenePlan plan) {
    for (auto& [n, p] : scenePlans)
        if (n == name) {
            p = std::move(plan);
            return;
        }
    scenePlans.emplace_back(std::move(name), std::move(plan));
}

// The pointer leads into scenePlans and may dangle once a scene is registered, so callers copy the
// plan before running it.
const World::ScenePlan* World::FindPlan(std::string_view name) const {
    auto it = std::find_if(scenePlans.begin(), scenePlans.end(), [&](const auto& p) { return p.first == name; });
    return it == scenePlans.end() ? nullptr : &it->second;
}

// Only notes the name; a second call before the end of the frame replaces the first.
void World::LoadScene(std::string_view name) { pendingScene = name; }

SceneLoad World::LoadSceneAsync(std::string_view name) {
    const ScenePlan* found = FindPlan(name);
    if (!found) {
        log.Error("no scene named '" + std::string(name) + "'");
        return {};
    }
    const ScenePlan plan = *found;  // a step may register scenes
    if (background) {
        log.Warning("scene '" + background->scene->name + "' was still loading; '" + std::string(name) +
                    "' replaces it");
        GiveUpBackgroundLoad();
    }
    background = std::make_unique<BackgroundLoad>();
    background->serial = ++loadSerial;
    background->allowedAtFrame = time.frameCount();
    // Born dormant, so ParentActive is false for its roots and nothing made there wakes before the
    // switch-over.
    scenes.push_back(std::make_unique<Scene>(Scene{std::string(name), {}, true}));
    background->scene = scenes.back().get();
    // The plan lists the steps; anything it makes already goes to the new scene.
    Scene* active = std::exchange(activeScene, background->scene);
    plan(*this, background->build);
    activeScene = active;
    return SceneLoad(this, background->serial);
}

// At the end of the frame: a load at once, then a slice of the background load and its switch-over.
void World::ApplySceneLoad() {
    if (!pendingScene.empty()) {
        // Emptied before the steps run, so a LoadScene call from one of them stands as a request
        // for the next time.
        const std::string name = std::exchange(pendingScene, {});
        const ScenePlan* found = FindPlan(name);
        if (!found) {
            log.Error("no scene named '" + name + "'");
        } else {
            const ScenePlan plan = *found;
            if (background) {
                log.Warning("scene '" + background->scene->name + "' was still loading; '" + name + "' replaces it");
                GiveUpBackgroundLoad();
            }
            // Only the objects go; the Scene itself is kept and renamed, so activeScene stays
            // valid while the steps fill it.
            DestroyScene(*activeScene);
            activeScene->name = name;
            SceneBuild build;
            plan(*this, build);
            build.Run(*this, -1);
        }
    }
    RunBackgroundLoad();
}

void World::RunBackgroundLoad() {
    if (!background) return;
    BackgroundLoad& load = *background;
    if (!load.build.Finished()) {
        Scene* active = std::exchange(activeScene, load.scene);
        load.build.Run(*this, load.build.slice);
        activeScene = active;
    }
    // The last slice and the switch-over can fall in the same call, if the load was allowed in an
    // earlier frame.
    if (load.build.Finished() && load.allow && time.frameCount() > load.allowedAtFrame) SwitchToBackgroundLoad();
}

void World::SwitchToBackgroundLoad() {
    // Taken out of background first, so that a hook run below can start a new background load
    // without giving this one up.
    const std::unique_ptr<BackgroundLoad> load = std::move(background);
    Scene* old = activeScene;
    DestroyScene(*old);
    // Moved on before the old scene is erased, so activeScene does not point at a freed one.
    activeScene = load->scene;
    scenes.erase(std::find_if(scenes.begin(), scenes.end(), [old](const auto& s) { return s.get() == old; }));
    // Set before anything wakes, so that isDone already holds in the hooks of the new scene.
    switchedSerial = load->serial;
    activeScene->dormant = false;
    // Wakes root by root in scene order. A copy of the list: a waking object may make roots or
    // move its own to the survivors.
    const std::vector<Transform*> roots = activeScene->roots;
    for (Transform* root : roots) {
        GameObject* go = root->gameObject();
        // The copied list may be out of date by now: a root destroyed, moved to another scene or
        // given a parent since is passed over.
        if (!go->IsDoomed() && go->scene == activeScene && !root->parent()) go->RefreshActive(true);
    }
}

// switchedSerial stays as it was, so the handle of this load does not become done here.
void World::GiveUpBackgroundLoad() {
    const std::unique_ptr<BackgroundLoad> load = std::move(background);
    DestroyScene(*load->scene);
    scenes.erase(std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == load->scene; }));
}

// The loop looks at the list afresh each round and counts on DestroyNow to take the root off it.
// The Scene entry stays; callers erase or reuse it.
void World::DestroyScene(Scene& scene) {
    while (!scene.roots.empty()) DestroyNow(*scene.roots.back()->gameObject());
    FlushDestroyed();
}
