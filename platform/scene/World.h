#pragma once
// Everything of one run: the objects and their scenes, the clock, the scheduler, the stores,
// the log, the random source and the engine systems (tweens, physics, animation, ...).
// Tests make their own World and step it explicitly.

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneBuild.h"
#include "platform/scene/SceneLoad.h"
#include "platform/scene/SlotTable.h"
#include "platform/store/StoreSettings.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class FolderLock;
class PreferenceStore;
class SaveStore;

struct WorldOptions {
    std::string dataDir;       // folder of the two stores; empty keeps them in memory
    uint64_t seed = 1;         // of the random source
    bool echoLog = true;       // print log lines to stderr
    bool infoOnStdout = false; // with echoLog: information lines to stdout, warnings and errors still to stderr
    StoreSettings stores;      // how long the stores wait for a locked file and between retries
};

// Where an engine system runs in the frame, declared in the order Step runs them (see
// docs/architecture.md for the whole frame). Input: what the front end handed in since the last
// frame, before the clock moves, where it reached the game when handled between frames.
// Messages: what other threads (the ads SDK) hand to the main thread, at one fixed point.
// Devices follows every update of the frame, so sound and device polling see its changes.
// The front end draws after Step returns, outside the frame.
enum class Phase { Input, PhysicsStep, Messages, Tweens, Animation, Devices, Count };

// The order of systems within a phase, lowest first, whatever order they were made in; systems
// of one rank run in the order they subscribed.
namespace SystemOrder {
inline constexpr int input = 0;        // Input: the UI's pointer events, in the order handed
inline constexpr int physics = 0;      // PhysicsStep: bodies move, contacts and triggers are found
inline constexpr int particles = 1;    // PhysicsStep: particles sweep against the colliders as moved
inline constexpr int ads = 0;          // Messages: the ads SDK's notices
inline constexpr int tweens = 0;       // Tweens
inline constexpr int animation = 0;    // Animation
inline constexpr int audio = 0;        // Devices: the frame's sound changes go to the device
inline constexpr int application = 1;  // Devices: network polling

}  // namespace SystemOrder

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void Run(Phase phase) = 0;
};

struct Scene {
    std::string name;
    std::vector<Transform*> roots;   // in sibling order
    bool dormant = false;            // built by a background load and not switched in yet: nothing wakes
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // One frame of the given real duration, then as many as fit in seconds.
    void Step(double realSeconds);
    void RunFor(double seconds, double frameSeconds = 1.0 / 60.0);

    // Objects.
    // The number of the world's table of object ids (ObjectId::world), free again once it ends.
    uint32_t Number() const { return number; }
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // A deep copy of original's hierarchy with its components and field values; references
    // that point inside the hierarchy point at the copy's own objects. Without a parent the
    // copy keeps original's world placement; under a parent it keeps original's local values
    // unless worldPositionStays.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
    void Destroy(GameObject* object);          // at the end of the frame, with its children
    void Destroy(Component* component);        // at the end of the frame
    void DontDestroyOnLoad(GameObject* object);
    GameObject* Find(std::string_view nameOrPath) const;  // active objects only
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    size_t ObjectCount() const { return objects.size(); }

    // Scenes: a builder makes a scene's objects, at once; a plan lists the steps that make them, for
    // a background load to spread over frames (SceneBuild). A load destroys every object of the
    // active scene but those kept with DontDestroyOnLoad. LoadScene takes effect at the end of the
    // frame; LoadSceneAsync builds a slice at the end of each frame and switches over as SceneLoad
    // tells. One background load at a time: a later one, or LoadScene, gives up the one in progress.
    using ScenePlan = std::function<void(World&, SceneBuild&)>;
    void RegisterScene(std::string name, std::function<void(World&)> build);
    void RegisterSceneSteps(std::string name, ScenePlan plan);
    void LoadScene(std::string_view name);
    SceneLoad LoadSceneAsync(std::string_view name);
    const std::string& ActiveSceneName() const { return activeScene->name; }
    const Scene& ActiveScene() const { return *activeScene; }

    // Engine systems, made on first use; S(World&) subscribes itself with RunIn.
    template <class S> S& Get();
    template <class S> S* Find() const;
    void RunIn(Phase phase, WorldSystem* system, int order);

    Log log;
    // The world's one object of each kind that keeps one (the game's managers), by type; the
    // objects it owns go after every scene object.
    SlotTable slots;
    Random random;
    Clock time;
    Scheduler scheduler{time, log};

private:
    // The stores are held apart, so that what includes the world need not include them; made in
    // this order, the lock before the stores: a second copy on the same folder writes nothing.
    std::unique_ptr<FolderLock> ownLock;
    std::unique_ptr<PreferenceStore> ownPrefs;
    std::unique_ptr<SaveStore> ownSave;

public:
    FolderLock& dataLock;     // platform/store/FolderLock.h
    PreferenceStore& prefs;   // platform/store/PreferenceStore.h
    SaveStore& save;          // platform/store/SaveStore.h
    const WorldOptions options;

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    friend class SceneLoad;

    struct BackgroundLoad {
        uint32_t serial = 0;
        Scene* scene = nullptr;                    // dormant, in scenes
        SceneBuild build;
        bool allow = true;
        int allowedAtFrame = 0;                    // the switch-over waits for a later frame
    };

    void StartPending();
    template <FrameHook Hook, void (Component::*Call)()> void ForEachLive();
    void DropHook(Component& c, FrameHook hook);
    void RunSystems(Phase phase);
    void FlushDestroyed();
    void ApplySceneLoad();
    const ScenePlan* FindPlan(std::string_view name) const;
    void RunBackgroundLoad();
    void SwitchToBackgroundLoad();
    void GiveUpBackgroundLoad();
    void DestroyScene(Scene& scene);
    void LeaveHookList(Component& c, size_t hook);
    void LeaveHookLists(Component& c);
    void CompactLive();

    void Reparent(Transform& child, Transform* newParent);
    std::vector<Transform*>& RootsOf(const GameObject& object);
    void SetScene(GameObject& object, Scene* scene);
    Scene* SceneOf(const GameObject& object) const;

    void Awaken(Component& c);
    void Enable(Component& c);
    void Disable(Component& c);
    void DestroyNow(GameObject& object);
    void CallDestroyHooks(GameObject& object);
    void DeleteTree(GameObject& object);
    GameObject* CopyTree(const GameObject& original, Transform* parent);

    const uint32_t number = ObjectTable::TakeNumber();
    std::vector<std::unique_ptr<GameObject>> objects;
    // Per frame hook, the live components (enabled and active) whose class has it; holes until
    // compaction. The order is that of enabling.
    struct HookList {
        std::vector<Component*> items;
        std::vector<uint64_t> called;              // a bit an item: there and not paused
        bool holes = false;
        void Mark(size_t slot, bool on) {
            const uint64_t bit = uint64_t(1) << (slot % 64);
            called[slot / 64] = on ? called[slot / 64] | bit : called[slot / 64] & ~bit;
        }
    };
    void PauseHook(Component& c, FrameHook hook, bool paused);
    std::array<HookList, size_t(FrameHook::Count)> hookLists;
    std::vector<ObjectId> startQueue, startRunning;
    std::vector<ObjectId> doomed, doomedRunning;
    std::vector<std::pair<ObjectId, ObjectId>> copyMap;  // scratch of Instantiate

    std::vector<std::unique_ptr<Scene>> scenes;    // [0] keeps objects across loads
    Scene* activeScene = nullptr;
    std::vector<std::pair<std::string, ScenePlan>> scenePlans;
    std::string pendingScene;
    std::unique_ptr<BackgroundLoad> background;
    uint32_t loadSerial = 0;                       // of the latest background load started
    uint32_t switchedSerial = 0;                   // of the latest one switched in

    std::vector<std::pair<const void*, std::unique_ptr<WorldSystem>>> systems;  // by SystemKey
    struct Subscription {
        int order;
        WorldSystem* system;
    };
    std::vector<Subscription> phases[size_t(Phase::Count)];  // by order
    Phase walkingPhase = Phase::Count;             // the phase being run, Count between phases
    size_t walkingIndex = 0;
    bool tearingDown = false;
};

// A system type's key: the address of a variable of its own, one per type in the program, so a
// look-up compares pointers (type_index compares the types' names as text).
template <class S> inline constexpr char SystemKey = 0;

template <class S>
S* World::Find() const {
    for (const auto& [key, system] : systems)
        if (key == &SystemKey<S>) return static_cast<S*>(system.get());
    return nullptr;
}

template <class S>
S& World::Get() {
    if (S* s = Find<S>()) return *s;
    systems.emplace_back(&SystemKey<S>, nullptr);
    const size_t at = systems.size() - 1;
    auto made = std::make_unique<S>(*this);
    S* raw = made.get();
    systems[at].second = std::move(made);
    return *raw;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& o : objects)
        if (!o->IsDoomed() && (includeInactive || o->activeInHierarchy())) o->GetComponents<T>(out);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& o : objects)
        if (!o->IsDoomed() && (includeInactive || o->activeInHierarchy()))
            if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}
