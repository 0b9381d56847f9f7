/*
 * Runs one game world: it owns the objects, moves them through awake, enabled, started and doomed
 * states, and calls the engine systems and component hooks in a fixed order each frame. Step is
 * the centre. Enabling puts a component in the hook lists that the frame walks and queues its
 * Start, while destruction is mostly queued as ids and carried out near the frame's end. Hooks may
 * create, enable, pause or destroy things in the middle of a walk, so lists are read by index,
 * swapped before running, or left with holes that are closed once the walks are over.
 */
#include "platform/scene/World.h"

#include "platform/store/FolderLock.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

namespace {

std::string StorePath(const std::string& dir, const char* file) { return dir.empty() ? "" : dir + "/" + file; }

// Write access can only be narrowed here: it needs both the caller's wish and the lock's consent.
// The lock must therefore be built before the settings of either store are worked out.
StoreSettings Settings(StoreSettings asked, const FolderLock& lock) {
    asked.mayWrite = asked.mayWrite && lock.MayWrite();
    return asked;
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here. Moving
// opts into options is sound because options is declared after the log, the random source, the
// lock and the stores, which all read opts first.
World::World(WorldOptions opts)
    : log(opts.echoLog ? stderr : nullptr, !opts.echoLog ? nullptr : opts.infoOnStdout ? stdout : stderr),
      random(opts.seed),
      ownLock(std::make_unique<FolderLock>(opts.dataDir, log)),
      ownPrefs(std::make_unique<PreferenceStore>(StorePath(opts.dataDir, "preferences.sqlite3"), log,
                                                 Settings(opts.stores, *ownLock))),
      ownSave(std::make_unique<SaveStore>(StorePath(opts.dataDir, "save.sqlite3"), log, Settings(opts.stores, *ownLock))),
      dataLock(*ownLock),
      prefs(*ownPrefs),
      save(*ownSave),
      options(std::move(opts)) {
    save.File().Tie(prefs.File());  // a sign-in's mark and the reward it paid are saved together
    // Scene 0 is where DontDestroyOnLoad moves its trees, and scene 1 is the first active one.
    // Scenes are held by pointer, so activeScene and each object's scene pointer stay valid when
    // the vector grows.
    scenes.push_back(std::make_unique<Scene>(Scene{"DontDestroyOnLoad", {}}));
    scenes.push_back(std::make_unique<Scene>(Scene{"Untitled", {}}));
    activeScene = scenes[1].get();
    for (HookList& list : hookLists) {
        list.items.reserve(256);
        list.called.reserve(4);
    }
    // These lists swap with their running copies, so either may be the one that grows in play.
    for (auto* list : {&startQueue, &startRunning, &doomed, &doomedRunning}) list->reserve(64);
}

// Each pass destroys the last root of a scene, and DestroyNow takes that root off the list, which
// is what ends the loop. The world's number is given back last, after the objects whose ids were
// made under it are gone.
World::~World() {
    tearingDown = true;
    // Objects go before the systems and the scheduler their hooks may still use.
    for (auto& scene : scenes) {
        while (!scene->roots.empty()) DestroyNow(*scene->roots.back()->gameObject());
    }
    assert(objects.empty());
    systems.clear();
    ObjectTable::GiveBackNumber(number);
}

// ---- the frame

void World::Step(double realSeconds) {
    RunSystems(Phase::Input);                 // what the front end handed in since the last frame
    time.BeginFrame(realSeconds);
    // The steps with nothing to do in most frames are skipped here, without a call.
    if (!startQueue.empty()) StartPending();
    // A frame may hold no fixed step, one or several. Each one runs the component hooks first and
    // then physics, so what FixedUpdate changes is seen by the same step's PhysicsStep systems.
    while (time.NextFixedStep()) {
        ForEachLive<FrameHook::FixedUpdate, &Component::FixedUpdate>();
        RunSystems(Phase::PhysicsStep);      // moves bodies, delivers contact and trigger notices
    }
    time.EndFixedSteps();
    // This second pass catches components enabled during the fixed steps. Without it they would
    // miss this frame's Update, since the hook walk passes over a component that has not started.
    if (!startQueue.empty()) StartPending();  // first-frame calls before any update
    RunSystems(Phase::Messages);              // results of other threads, in the order they were due
    ForEachLive<FrameHook::Update, &Component::Update>();
    scheduler.RunFrame();                     // delayed calls and resumed routines
    RunSystems(Phase::Tweens);
    RunSystems(Phase::Animation);             // reads parameters once, fires clip events
    ForEachLive<FrameHook::LateUpdate, &Component::LateUpdate>();
    RunSystems(Phase::Devices);               // sound and device polling see the frame's changes
    scheduler.RunEndOfFrame();                // end-of-frame waits
    if (!doomed.empty()) FlushDestroyed();    // deferred destruction, until none is left
    if (!pendingScene.empty() || background) ApplySceneLoad();
    // Compaction moves components to new slots, so it has to wait until no hook walk is running.
    // It follows destruction and scene changes to close the holes they leave as well.
    CompactLive();
    save.CommitFrame(TicksToSeconds(time.RealTicks()));  // the frame's writes to both stores, together
}

void World::RunFor(double seconds, double frameSeconds) {
    // At least one tick a frame, so that a tiny or zero frameSeconds still brings left down and
    // the loop ends. The last frame is cut to what remains: 0.05 s in frames of 0.02 s runs as
    // about 0.02, 0.02 and 0.01.
    const Ticks frame = std::max<Ticks>(1, SecondsToTicks(frameSeconds));
    for (Ticks left = SecondsToTicks(seconds); left > 0; left -= frame)
        Step(TicksToSeconds(std::min(frame, left)));
}

void World::StartPending() {
    while (!startQueue.empty()) {
        // A Start may enable further components, which adds to startQueue. Swapping keeps the list
        // being walked unchanged, and the outer loop goes on until those newcomers have started
        // too.
        startRunning.swap(startQueue);
        for (ObjectId id : startRunning) {
            auto* c = static_cast<Component*>(Object::Resolve(id));
            if (!c) continue;
            // Cleared even when Start is not called now: a component disabled while waiting can
            // then be queued again by its next Enable.
            c->startQueued = false;
            if (c->live && !c->started && !c->doomed) {
                // Set before the call, so that a Start which disables and re-enables its own
                // component does not queue a second Start.
                c->started = true;
                c->Start();
            }
        }
        startRunning.clear();
    }
}

// Walks the components live when the walk began; those enabled meanwhile wait for their Start.
// Paused ones are passed by a word of bits at a time; one resumed ahead of the walk is called.
template <FrameHook Hook, void (Component::*Call)()>
void World::ForEachLive() {
    HookList& list = hookLists[size_t(Hook)];
    const size_t n = list.items.size();
    for (size_t word = 0; word * 64 < n; ++word)
        for (uint64_t done = 0;;) {
            // The bits are read afresh after each call, so a pause, a resume or a removal made by
            // a hook counts at once. With slots 0, 1 and 3 set, done goes 1, 3, 15; if the call at
            // slot 1 resumes slot 2, that slot is called next, while one resumed behind the walk
            // waits for the next walk.
            const uint64_t bits = list.called[word] & ~done;
            if (!bits) break;
            const int bit = std::countr_zero(bits);
            // Marks this bit and all below it as passed. For bit 63 the shift yields 0, and 0 - 1
            // sets the whole word, which ends the inner loop.
            done |= (uint64_t(2) << bit) - 1;
            const size_t i = word * 64 + size_t(bit);
            // The last word can also hold bits of components added during this walk; those at n
            // and beyond are left for the next one.
            if (i >= n) break;
            // No null check is needed: LeaveHookList clears the bit together with the pointer. The
            // item is fetched by index because a hook that enables something can make the vector
            // reallocate.
            Component* c = list.items[i];
            if (c->started) (c->*Call)();
        }
}

// A component outside the list has no bit to change. When it joins, Enable works out the bit from
// hooksPaused.
void World::PauseHook(Component& c, FrameHook hook, bool paused) {
    const size_t h = size_t(hook);
    if (c.hookSlot[h] >= 0) hookLists[h].Mark(size_t(c.hookSlot[h]), !paused);
}

// The hook's default ran: the class has none, so this component leaves the list, and no object of
// its class joins it again.
void World::DropHook(Component& c, FrameHook hook) {
    // Other components of the class that are already listed keep their slots; Enable looks at this
    // mask only when a component joins.
    c.ClassHooksDropped() |= uint8_t(1u << size_t(hook));
    LeaveHookList(c, size_t(hook));
}

// Leaves a hole instead of erasing, since erasing would shift the slots that other components
// remember and upset a walk in progress. A slot of -1 means not listed, so leaving twice does
// nothing.
void World::LeaveHookList(Component& c, size_t hook) {
    if (c.hookSlot[hook] < 0) return;
    hookLists[hook].items[size_t(c.hookSlot[hook])] = nullptr;
    hookLists[hook].Mark(size_t(c.hookSlot[hook]), false);
    hookLists[hook].holes = true;
    c.hookSlot[hook] = -1;
}

void World::RunSystems(Phase phase) {
    // By index: a system made during the walk subscribes to this very list (see RunIn).
    const std::vector<Subscription>& list = phases[size_t(phase)];
    walkingPhase = phase;
    for (walkingIndex = 0; walkingIndex < list.size(); ++walkingIndex) list[walkingIndex].system->Run(phase);
    // Outside a walk no phase matches, so RunIn leaves walkingIndex alone.
    walkingPhase = Phase::Count;
}

void World::RunIn(Phase phase, WorldSystem* system, int order) {
    std::vector<Subscription>& list = phases[size_t(phase)];
    // Finds the place after all entries of equal order, which keeps equal ranks in the order they
    // subscribed. Say orders 0 and 1 are listed and the second is running at index 1: a new system
    // of order 0 goes in at 1, pushes the running one to 2, and walkingIndex must follow or that
    // one would run again. One inserted behind the running system still runs in this walk.
    auto at = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const Subscription& s) { return o < s.order; });
    const size_t index = size_t(at - list.begin());
    list.insert(at, Subscription{order, system});
    // Joining ahead of the system now running: it runs from the next frame on, and none runs twice.
    if (phase == walkingPhase && index <= walkingIndex) ++walkingIndex;
}

void World::LeaveHookLists(Component& c) {
    for (size_t h = 0; h < hookLists.size(); ++h) LeaveHookList(c, h);
}

// Closes the holes without changing the order. For A, hole, C the result is A, C, with C's slot
// going from 2 to 1. The bits are rebuilt from hooksPaused, because their old positions no longer
// fit.
void World::CompactLive() {
    for (size_t h = 0; h < hookLists.size(); ++h) {
        HookList& list = hookLists[h];
        if (!list.holes) continue;
        size_t out = 0;
        std::fill(list.called.begin(), list.called.end(), 0);
        for (Component* c : list.items)
            if (c) {
                c->hookSlot[h] = int32_t(out);
                list.items[out] = c;
                if (!(c->hooksPaused & (1u << h))) list.called[out / 64] |= uint64_t(1) << (out % 64);
                ++out;
            }
        list.items.resize(out);
        // Rounds up to whole words: 64 components need one, 65 need two, none needs none.
        list.called.resize((out + 63) / 64);
        list.holes = false;
    }
}

// ---- component states

void World::Awaken(Component& c) {
    if (c.awoken) return;
    // Set first, so that an Awake which leads back here does not run twice.
    c.awoken = true;
    c.Awake();
}

// Brings the component into the lists before OnEnable, so that a hook which disables it again
// finds complete state to undo. A doomed component cannot come back to life.
void World::Enable(Component& c) {
    if (c.live || c.doomed) return;
    c.live = true;
    const uint8_t dropped = c.ClassHooksDropped();
    // Most classes (renderers, UI, colliders) have none of the hooks: they skip the lists at once.
    constexpr uint8_t allHooks = uint8_t((1u << size_t(FrameHook::Count)) - 1);
    if ((dropped & allHooks) != allHooks) {
        for (size_t h = 0; h < hookLists.size(); ++h) {
            if (dropped & (1u << h)) continue;
            HookList& list = hookLists[h];
            c.hookSlot[h] = int32_t(list.items.size());
            list.items.push_back(&c);
            // Keeps a bit for each item, which Mark relies on: the 65th item needs a second word.
            if (list.called.size() * 64 < list.items.size()) list.called.push_back(0);
            list.Mark(size_t(c.hookSlot[h]), !(c.hooksPaused & (1u << h)));
        }
    }
    // startQueued keeps a component that is switched off and on again before its Start from being
    // queued twice.
    if (!c.started && !c.startQueued) {
        if ((dropped & (allHooks | Component::noStart)) == (allHooks | Component::noStart)) {
            c.started = true;  // its start would call nothing, and no hook waits for it
        } else {
            c.startQueued = true;
            startQueue.push_back(c.Id());
        }
    }
    c.OnEnable();
}

// An entry in startQueue is left where it is; StartPending drops it if the component is still not
// live by then.
void World::Disable(Component& c) {
    if (!c.live) return;
    c.live = false;
    LeaveHookLists(c);
    c.OnDisable();
}

// ---- objects

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    const ObjectTable::Making making(number);
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* go = object.get();
    // The index must equal the object's place in objects, because DeleteTree uses it to remove the
    // object without a search.
    go->tableIndex = objects.size();
    objects.push_back(std::move(object));
    go->transformComponent = static_cast<Transform*>(go->AddComponent(std::make_unique<Transform>()));
    SetScene(*go, activeScene);
    // Every new object is first a root of the active scene. Reparent then takes it out of that
    // list, so it needs the object to be in one already.
    activeScene->roots.push_back(go->transform());
    if (parent) Reparent(*go->transform(), parent);
    go->RefreshActive(go->ParentActive());
    return go;
}

void World::Reparent(Transform& child, Transform* newParent) {
    // The sibling list must be fetched before parentTransform changes, as it belongs to the
    // present parent or, for a root, to the scene. A child let go becomes the last root of the
    // scene it is in.
    std::vector<Transform*>& from = child.Siblings();
    from.erase(std::remove(from.begin(), from.end(), &child), from.end());
    child.parentTransform = newParent;
    if (newParent) {
        newParent->children.push_back(&child);
        SetScene(*child.gameObject(), newParent->gameObject()->scene);
    } else {
        child.gameObject()->scene->roots.push_back(&child);
    }
}

// Updates the scene pointer through the whole subtree but does not touch any roots list; callers
// move the root themselves.
void World::SetScene(GameObject& object, Scene* scene) {
    object.scene = scene;
    for (Transform* child : object.transform()->children) SetScene(*child->gameObject(), scene);
}

std::vector<Transform*>& World::RootsOf(const GameObject& object) { return object.scene->roots; }

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform()->root();
    if (root != object->transform()) log.Warning("DontDestroyOnLoad keeps '" + root->gameObject()->name +
                                                 "', the root of '" + object->name + "'");
    std::vector<Transform*>& roots = root->gameObject()->scene->roots;
    roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    scenes[0]->roots.push_back(root);
    SetScene(*root->gameObject(), scenes[0].get());
    root->gameObject()->RefreshActive(true);  // a survivor made during a background load wakes now
}

// A path is split at its first slash: "A/B/C" looks for a root "A" and hands "B/C" to that root,
// trying further roots of the same name if this fails. A bare name prefers roots, with scene 0
// first. Below the roots the table order decides among equal names, and deletions change that
// order.
GameObject* World::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (const auto& scene : scenes)
        for (Transform* root : scene->roots) {
            GameObject* go = root->gameObject();
            if (go->IsDoomed()) continue;
            if (slash == std::string_view::npos) {
                if (go->name == rootName && go->activeInHierarchy()) return go;
            } else if (go->name == rootName) {
                Transform* t = root->Find(nameOrPath.substr(slash + 1));
                if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
            }
        }
    if (slash != std::string_view::npos) return nullptr;
    // A bare name also matches active objects below the roots.
    for (const auto& o : objects)
        if (o->name == rootName && o->activeInHierarchy() && !o->IsDoomed()) return o.get();
    return nullptr;
}

// ---- copies

GameObject* World::CopyTree(const GameObject& original, Transform* parent) {
    const ObjectTable::Making making(number);
    auto object = std::make_unique<GameObject>(*this, original.name);
    GameObject* go = object.get();
    go->tableIndex = objects.size();
    objects.push_back(std::move(object));
    go->tag = original.tag;
    go->layerIndex = original.layerIndex;
    go->activeOwn = original.activeOwn;
    for (const auto& c : original.components) {
        if (c->doomed) continue;
        std::unique_ptr<Component> copy = c.get() == original.transformComponent ? std::make_unique<Transform>()
                                                                                  : c->Clone();
        copy->enabledSelf = c->enabledSelf;
        copy->owner = go;
        // Notes old and new id of each component, and below of each object, so that Instantiate
        // can redirect references once the whole tree exists.
        copyMap.emplace_back(c->Id(), copy->Id());
        go->components.push_back(std::move(copy));
    }
    copyMap.emplace_back(original.Id(), go->Id());
    auto* t = go->transformComponent = static_cast<Transform*>(go->components.front().get());
    const Transform& from = *original.transformComponent;
    t->localPos = from.localPos;
    t->localRot = from.localRot;
    t->localScl = from.localScl;
    t->parentTransform = parent;
    if (parent) {
        parent->children.push_back(t);
        go->scene = parent->gameObject()->scene;
    }
    for (const Transform* child : from.children)
        if (!child->gameObject()->IsDoomed()) CopyTree(*child->gameObject(), t);
    return go;
}

namespace {

// Points references at the copy's own objects where they pointed inside the original.
class RemapVisitor final : public FieldVisitor {
public:
    explicit RemapVisitor(const std::vector<std::pair<ObjectId, ObjectId>>& m) : map(m) {}
    void VisitRef(const char*, RefBase& ref, const RefTarget&) override { Remap(ref); }
    void VisitRefs(const char*, const RefList& refs) override {
        for (size_t i = 0, n = refs.size(refs.list); i < n; ++i) Remap(refs.at(refs.list, i));
    }

private:
    // References to none or to something outside the copied tree stay as they are. The search
    // needs the map sorted by index, and the full id is compared afterwards, since an equal index
    // alone does not prove it is the same object. With entries for 3 and 7, a reference to 5 lands
    // on 7, differs and is kept.
    void Remap(RefBase& ref) const {
        const ObjectId id = ref.Id();
        if (!id) return;
        auto it = std::lower_bound(map.begin(), map.end(), id, [](const auto& entry, ObjectId key) {
            return entry.first.index < key.index;
        });
        if (it != map.end() && it->first == id) ref.SetId(it->second);
    }
    const std::vector<std::pair<ObjectId, ObjectId>>& map;
};

}  // namespace

GameObject* World::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    if (original.IsDoomed()) {
        log.Error("cannot copy '" + original.name + "': it is being destroyed");
        return nullptr;
    }
    const Vector3 worldPos = original.transform()->position();
    const Quaternion worldRot = original.transform()->rotation();
    const Vector3 worldScl = original.transform()->lossyScale();
    copyMap.clear();
    // Copied without a parent and attached later. If parent lies inside original, attaching first
    // would let CopyTree meet its own copy among the children and never finish.
    GameObject* copy = CopyTree(original, nullptr);
    std::sort(copyMap.begin(), copyMap.end(), [](const auto& a, const auto& b) { return a.first.index < b.first.index; });
    RemapVisitor remap(copyMap);
    std::vector<Transform*> stack{copy->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Needs the finished tree and the sorted map, because a field may refer to an object that
        // was copied after its owner.
        for (const auto& c : t->gameObject()->components) c->VisitFields(remap);
        for (Transform* child : t->children) stack.push_back(child);
    }
    Transform* root = copy->transform();
    SetScene(*copy, activeScene);
    if (parent) {
        root->parentTransform = parent;
        parent->children.push_back(root);
        SetScene(*copy, parent->gameObject()->scene);
    } else {
        activeScene->roots.push_back(root);
    }
    if (!parent || worldPositionStays) {  // a fresh transform is dirty: its world follows from these
        root->SetPosition(worldPos);
        root->SetRotation(worldRot);
        // The scale that gives the same world scale under the new parent, as SetParent keeps it.
        const Vector3 ps = parent ? parent->lossyScale() : Vector3(1);
        // Worked out per axis: a world scale of 6 under a parent scale of 2 gives a local 3. A
        // parent axis of 0 gives 0 in place of a division by zero.
        root->SetLocalScale(Vector3(ps.x != 0 ? worldScl.x / ps.x : 0, ps.y != 0 ? worldScl.y / ps.y : 0,
                                    ps.z != 0 ? worldScl.z / ps.z : 0));
    }
    // Comes last, so whatever wakes finds its references, scene, parent and placement already set.
    copy->RefreshActive(copy->ParentActive());
    return copy;
}

// ---- destruction

void World::Destroy(GameObject* object) {
    if (!object || object->doomed) return;
    // The flag keeps an object from being queued twice. An id is queued, not a pointer, because
    // the object may be gone before its turn, deleted along with its parent.
    object->doomed = true;
    doomed.push_back(object->Id());
}

void World::Destroy(Component* component) {
    if (!component || component->doomed) return;
    if (component == component->gameObject()->transform()) {
        log.Error("a transform cannot be destroyed without its object ('" + component->gameObject()->name + "')");
        return;
    }
    component->doomed = true;
    doomed.push_back(component->Id());
}

void World::FlushDestroyed() {
    while (!doomed.empty()) {
        // Destroy hooks may doom more, which lands in the other list and is handled by the next
        // round. An id that no longer resolves gives null, both casts fail and it is skipped, as
        // when a parent and its child are destroyed in the same frame.
        doomedRunning.swap(doomed);
        for (ObjectId id : doomedRunning) {
            Object* o = Object::Resolve(id);
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                // OnDisable comes before OnDestroy, and one that never awoke gets no OnDestroy.
                // The component is looked up in its owner's list only after the hooks, which may
                // have changed that list.
                Disable(*c);
                scheduler.StopAll(c->routines);
                if (c->awoken) c->OnDestroy();
                auto& list = c->owner->components;
                list.erase(std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }));
            }
        }
        doomedRunning.clear();
    }
}

// Hooks run while the object is still linked to its parent or scene, and only then is it unlinked
// and freed. The flag is set here too, as the destructor calls this without Destroy.
void World::DestroyNow(GameObject& object) {
    object.doomed = true;
    if (object.activeTree) {
        object.activeTree = false;
        object.Deactivate();
    }
    CallDestroyHooks(object);
    if (Transform* parent = object.transform()->parentTransform) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object.transform()), siblings.end());
    } else {
        auto& roots = object.scene->roots;
        roots.erase(std::remove(roots.begin(), roots.end(), object.transform()), roots.end());
    }
    DeleteTree(object);
}

// Children get their OnDestroy before the object's own components. The loops go by index and read
// the size each time, since a hook may add children or components; destroyHooked limits each
// component to one call.
void World::CallDestroyHooks(GameObject& object) {
    for (size_t i = 0; i < object.transform()->children.size(); ++i) {
        GameObject& child = *object.transform()->children[i]->gameObject();
        child.doomed = true;
        if (child.activeTree) {
            child.activeTree = false;
            child.Deactivate();
        }
        CallDestroyHooks(child);
    }
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        scheduler.StopAll(c.routines);
        if (c.awoken && !c.destroyHooked) {
            c.destroyHooked = true;
            c.OnDestroy();
        }
    }
}

void World::DeleteTree(GameObject& object) {
    while (!object.transform()->children.empty()) {
        Transform* child = object.transform()->children.back();
        // Taken off the list before the recursion frees the child, so that no pointer to a deleted
        // transform remains there.
        object.transform()->children.pop_back();
        DeleteTree(*child->gameObject());
    }
    for (auto& c : object.components)
        if (c->live) LeaveHookLists(*c);
    const size_t index = object.tableIndex;
    std::unique_ptr<GameObject> owned = std::move(objects[index]);
    // Fills the gap with the last object: deleting index 1 of 5 moves the object at 4 to 1 and
    // corrects its tableIndex. When the deleted object is itself the last, there is nothing to
    // move.
    if (index + 1 != objects.size()) {
        objects[index] = std::move(objects.back());
        objects[index]->tableIndex = index;
    }
    objects.pop_back();
    // owned goes here: components first (so their ids read as none), then the object.
}

// ---- scenes: platform/scene/SceneLoad.cpp
