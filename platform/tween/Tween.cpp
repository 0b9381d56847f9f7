/*
 * Turns calls on tween handles into changes of the records that a world's TweenRunner keeps. A
 * handle holds a runner id, a slot and a generation; the record is looked up anew on each call, so
 * a handle whose record is gone makes the call do nothing. Makers take a record from the runner,
 * fill in its goal and accessors or callbacks, and return a handle for chained setters. Play,
 * Pause and the other control calls are refused for a tween that sits in a sequence. Calls that
 * may run callbacks compare generation, and where needed epoch, before they touch the record
 * again.
 */
#include "platform/tween/Tween.h"

#include "platform/scene/Transform.h"
#include "platform/tween/TweenRunner.h"

#include <algorithm>

using Record = TweenRunner::Record;
using Kind = TweenRunner::Kind;

namespace {
// By name, as the runner's flags (clang 14 cannot take "using enum" of a member enum here).
constexpr uint16_t Alive = TweenRunner::Alive, Stored = TweenRunner::Stored, RealTime = TweenRunner::RealTime,
                   Paused = TweenRunner::Paused, Captured = TweenRunner::Captured, Relative = TweenRunner::Relative,
                   Begun = TweenRunner::Begun, Done = TweenRunner::Done, LocalPath = TweenRunner::LocalPath;
}  // namespace

struct TweenAccess {
    struct Found {
        TweenRunner* runner = nullptr;
        Record* record = nullptr;
        explicit operator bool() const { return record != nullptr; }
    };

    // The runner can be found while the record is not, so callers test the Found itself, which
    // looks at the record, and not the runner pointer.
    static Found Lookup(const Tween& t) {
        TweenRunner* runner = TweenRunner::ById(t.runner);
        Record* r = runner ? runner->Find(t.slot, t.generation) : nullptr;
        return {runner, r};
    }

    // Control of a tween inside a sequence belongs to the sequence.
    static Found Controllable(const Tween& t, const char* what) {
        // A dead handle comes back empty without a word; a live child is logged and also comes
        // back empty. Callers see the same false for both and do nothing.
        Found f = Lookup(t);
        if (f && f.record->parent) {
            f.runner->world.log.Warning(std::string("tween: ") + what + " of a tween inside a sequence is ignored");
            return {};
        }
        return f;
    }

    static Tween Make(World& world, Kind kind, ObjectId target, float duration, bool listed = true) {
        TweenRunner& runner = *TweenRunner::Of(world);
        return runner.HandleOf(runner.Make(kind, target, duration, listed));
    }
    // For the makers that fill the record in: no look-up of the handle.
    template <class Fill>
    static Tween MakeWith(World& world, Kind kind, ObjectId target, float duration, Fill fill) {
        TweenRunner& runner = *TweenRunner::Of(world);
        Record& r = runner.Make(kind, target, duration, true);
        fill(r);
        return runner.HandleOf(r);
    }

    // The first point is where the target stands when the path begins.
    static Tween MakePath(Transform& target, std::span<const Vector3> waypoints, float duration, bool local) {
        TweenRunner& runner = *TweenRunner::Of(target.world());
        Record& r = runner.Make(Kind::Path, target.Id(), duration, true);
        runner.TakePathLists(r, waypoints.size() + 1);
        // Appended, not resized and overwritten: a piece's flight starts often.
        r.points.assign(1, Vector3(0));
        // Index 0 is a placeholder for the start point, which is not known yet. Three waypoints
        // give four points, with the waypoints at 1 to 3; that is why the lists are asked for with
        // one more than the waypoint count.
        r.points.insert(r.points.end(), waypoints.begin(), waypoints.end());
        if (local) r.flags |= LocalPath;
        return runner.HandleOf(r);
    }

    // Placement tweens are property tweens with the transform's own accessors.
    template <class Get, class Set>
    static Tween OnTransform(Transform* target, Kind kind, Get get, Set set, const Vector4& goal, float duration) {
        // Without a transform there is no world to take a runner from, so the caller gets a
        // default handle.
        if (!target) return {};
        return MakeWith(target->world(), kind, target->Id(), duration, [&](Record& r) {
            r.goal = goal;
            // The getter's type picks the accessor pair, so the kind passed in has to agree with
            // it: PropFloat with FloatGetter, PropVector3 with Vector3Getter. A type that matches
            // neither test lands in the Vector4 branch.
            if constexpr (std::is_same_v<Get, FloatGetter>) r.access.f = {get, set};
            else if constexpr (std::is_same_v<Get, Vector3Getter>) r.access.v3 = {get, set};
            else r.access.v4 = {get, set};
        });
    }

    // Dereferences without a test: use it only on a handle just made or just found active.
    static Record& Of(const Tween& t) { return *Lookup(t).record; }

    // Moves a live top-level tween into a sequence. On each refusal the child is left as it was,
    // still a tween of its own.
    static void Add(const Tween& sequence, Tween child, bool join) {
        Found seq = Lookup(sequence);
        if (!seq) return;
        Found c = Lookup(child);
        if (seq.record->kind != Kind::Sequence) {
            seq.runner->world.log.Warning("tween: Append and Join need a sequence");
            return;
        }
        // A parent of 0 means none, so a non-zero one shows that the child already belongs to a
        // sequence. Taking it again would give it two places but only one parent field.
        if (!c || c.runner != seq.runner || c.record == seq.record || c.record->parent) {
            seq.runner->world.log.Warning("tween: a sequence takes a live tween of its world, once");
            return;
        }
        // Climbs from this sequence to the outermost one. If A holds B, then appending A to B
        // finds A's slot on the way up and is refused; otherwise the parent links would form a
        // ring and this walk would not end.
        for (uint32_t up = seq.record->parent; up; up = seq.runner->At(up).parent)
            if (up == c.record->slot) {
                seq.runner->world.log.Warning("tween: a sequence cannot hold its own parent");
                return;
            }
        Record& r = *c.record;
        seq.runner->Unlist(r);
        r.parent = seq.record->slot;
        // Play is refused for a child, so one that came in paused could not be released later.
        r.flags &= ~Paused;
        auto& items = seq.record->items;
        // Append opens a new step and Join shares the last one: Append a, Join b, Append c gives
        // steps 0, 0, 1. The first item gets step 0 either way, and steps never go down along the
        // list.
        const uint32_t step = items.empty() ? 0 : items.back().step + (join ? 0 : 1);
        items.push_back({r.slot, r.generation, step});
    }

    // Latest first: of several tweens of one property, the first one's start value is the one left.
    static int Rewind(Object* target) {
        auto& found = Matching(target);
        // Taken before the loop, so records skipped below are counted too.
        const int count = int(found.size());
        for (size_t i = found.size(); i-- > 0;) {
            auto [runner, r] = found[i];
            // Resetting or freeing an earlier entry may have ended this one, and the list still
            // points at its record.
            if (!(r->flags & Alive)) continue;
            runner->ResetToStart(*r);
            // A stored tween stays at its start, marked Paused so that a later Play will list it
            // again; the others end here.
            if (r->flags & Stored) {
                r->flags |= Paused;
                runner->Unlist(*r);
            } else {
                runner->Free(*r);
            }
        }
        return count;
    }

    static int Kill(Object* target, bool complete) {
        auto& found = Matching(target);
        const int count = int(found.size());
        // With no completion asked for, the records are freed straight from the list, without
        // going through Finish.
        if (!complete) {
            for (auto [runner, r] : found) runner->Free(*r);
            return count;
        }
        // Completion callbacks may make or kill tweens: the list is copied by handle first.
        std::vector<Tween> handles;
        for (auto [runner, r] : found) handles.push_back(runner->HandleOf(*r));
        // The handle is looked up again inside Kill, so a tween that an earlier callback has ended
        // is passed over, though the count still includes it.
        for (Tween& t : handles) t.Kill(true);
        return count;
    }

    // Matching top-level tweens in the order they were made.
    static std::vector<std::pair<TweenRunner*, Record*>>& Matching(Object* target) {
        // One list shared by all calls, which saves allocating each time. A reference to it shows
        // the matches of the latest call only, and the call must not run on two threads at once.
        static std::vector<std::pair<TweenRunner*, Record*>> found;
        found.clear();
        if (!target) return found;
        const ObjectId id = target->Id();
        // Looks at the records of each registered runner, listed or not, so paused tweens are
        // found as well. An object matches as target, as link or as callback owner.
        for (auto& [key, runner] : TweenRunner::Registry())
            for (auto& chunk : runner->chunks)
                for (Record& r : chunk->records)
                    if ((r.flags & Alive) && !r.parent && (r.target == id || r.link == id || r.owner == id)) found.emplace_back(runner, &r);
        // The place of a record in the chunks does not tell its age, so the serial decides. Rewind
        // depends on this order when it walks the list from the back.
        std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.second->serial < b.second->serial; });
        return found;
    }
};

// ---- state

bool Tween::IsActive() const { return bool(TweenAccess::Lookup(*this)); }

// Reads the tween's own flags only. For a child this does not tell whether the sequence around it
// is paused.
bool Tween::IsPlaying() const {
    auto f = TweenAccess::Lookup(*this);
    return f && !(f.record->flags & (Paused | Done));
}

// False for a dead handle too, so it cannot tell a tween that finished and was freed from one
// killed early.
bool Tween::IsComplete() const {
    auto f = TweenAccess::Lookup(*this);
    return f && (f.record->flags & Done);
}

// A dead handle gives 0, the same as a tween of no length.
float Tween::Duration() const {
    auto f = TweenAccess::Lookup(*this);
    return f ? f.runner->DurationOf(*f.record) : 0;
}

// ---- settings

Tween& Tween::SetEase(Ease ease) {
    // Count and values above it are ignored, and the old ease stays.
    if (auto f = TweenAccess::Lookup(*this); f && ease < Ease::Count) {
        Record& r = *f.record;
        // An odd loopsDone means a yoyo is on its way back and needs the mirrored curve to retrace
        // its path. OutQuad at 0.25 has made 0.4375 of the change; going back, the same place
        // comes at 0.75 of the leg, where InQuad gives 0.5625, and 1 - 0.5625 is 0.4375 again.
        const bool back = (r.flags & Begun) && r.loopType == LoopType::Yoyo && (r.loopsDone & 1);
        r.ease = ease;
        r.legEase = back ? Eases::Mirror(ease) : ease;
        if (r.flags & Begun) TweenRunner::Shape(r);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto f = TweenAccess::Lookup(*this)) {
        Record& r = *f.record;
        r.delayTicks = DelayTicks(seconds);
        // A delay that comes to no ticks is stored as 0 seconds, so the two fields agree on
        // whether there is one.
        r.delay = r.delayTicks ? seconds : 0;
        // Before the tween has begun, left counts the delay, so it follows the new value.
        // Afterwards it is left alone, so as not to disturb a running leg.
        if (!(r.flags & Begun)) r.left = r.delayTicks;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto f = TweenAccess::Lookup(*this)) {
        Record& r = *f.record;
        // The other loop types are logged and replaced, but the loop count is still taken.
        if (r.kind == Kind::Sequence && type != LoopType::Restart) {
            f.runner->world.log.Warning("tween: a sequence loops by restarting only");
            type = LoopType::Restart;
        }
        // Any negative count becomes -1 and 0 becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
        r.loops = loops < 0 ? -1 : std::max(loops, 1);
        r.loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto f = TweenAccess::Lookup(*this)) {
        if (relative) f.record->flags |= Relative;
        else f.record->flags &= ~Relative;
    }
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (auto f = TweenAccess::Lookup(*this)) {
        if (realTime) f.record->flags |= RealTime;
        else f.record->flags &= ~RealTime;
        // Real time, link and onUpdate are each followed by Reselect when they change, so the
        // runner can go by the new state. SetStored and the completion callbacks do without it.
        f.runner->Reselect(*f.record);
    }
    return *this;
}

Tween& Tween::SetStored(bool stored) {
    if (auto f = TweenAccess::Lookup(*this)) {
        if (stored) f.record->flags |= Stored;
        else f.record->flags &= ~Stored;
    }
    return *this;
}

Tween& Tween::SetLink(Object* owner) {
    if (auto f = TweenAccess::Lookup(*this)) {
        // Kept as an id, not a pointer; null clears the link. The link also makes the tween answer
        // to Kill, Rewind and IsTweening for that object.
        f.record->link = owner ? owner->Id() : ObjectId{};
        f.runner->Reselect(*f.record);
    }
    return *this;
}

// Goes through Bind with a null owner, unlike the ownerless OnStepComplete and OnComplete, which
// write the callback directly.
Tween& Tween::OnUpdate(TweenCallback callback) { return OnUpdate(nullptr, callback); }

Tween& Tween::OnStepComplete(TweenCallback callback) {
    // Bind is not called, so an owner set earlier stays on the record.
    if (auto f = TweenAccess::Lookup(*this)) f.record->onStepComplete = callback;
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    if (auto f = TweenAccess::Lookup(*this)) f.record->onComplete = callback;
    return *this;
}

Tween& Tween::OnUpdate(Object* owner, TweenCallback callback) {
    // If Bind refuses the owner, the callback already in place is kept. The record has a single
    // owner field, shared by its callbacks.
    if (auto f = TweenAccess::Lookup(*this); f && f.runner->Bind(*f.record, owner)) {
        f.record->onUpdate = callback;
        f.runner->Reselect(*f.record);
    }
    return *this;
}

Tween& Tween::OnStepComplete(Object* owner, TweenCallback callback) {
    if (auto f = TweenAccess::Lookup(*this); f && f.runner->Bind(*f.record, owner)) {
        f.record->onStepComplete = callback;
    }
    return *this;
}

Tween& Tween::OnComplete(Object* owner, TweenCallback callback) {
    if (auto f = TweenAccess::Lookup(*this); f && f.runner->Bind(*f.record, owner)) {
        f.record->onComplete = callback;
    }
    return *this;
}

// ---- control

Tween& Tween::Pause() {
    if (auto f = TweenAccess::Controllable(*this, "Pause"); f && !(f.record->flags & Paused)) {
        f.record->flags |= Paused;
        // Lets a Complete that is still running notice the change: if a callback pauses the tween
        // during Finish, the epochs differ and End is left out.
        ++f.record->epoch;
        f.runner->Unlist(*f.record);
    }
    return *this;
}

Tween& Tween::Play() {
    // Acts on a paused tween only. A finished one that is not paused needs Restart.
    if (auto f = TweenAccess::Controllable(*this, "Play"); f && (f.record->flags & Paused)) {
        f.record->flags &= ~Paused;
        ++f.record->epoch;
        f.runner->List(*f.record);
    }
    return *this;
}

Tween& Tween::Restart() {
    if (auto f = TweenAccess::Controllable(*this, "Restart")) {
        f.runner->ResetToStart(*f.record);
        f.record->flags &= ~Paused;
        // A tween still on the runner's list must not be added a second time, so it is only
        // selected anew.
        if (f.record->listPos == TweenRunner::NotListed) f.runner->List(*f.record);
        else f.runner->Reselect(*f.record);
    }
    return *this;
}

Tween& Tween::Rewind() {
    // Keeps the record alive whether it is stored or not, while the rewind by object frees tweens
    // that are not stored.
    if (auto f = TweenAccess::Controllable(*this, "Rewind")) {
        f.runner->ResetToStart(*f.record);
        f.record->flags |= Paused;
        f.runner->Unlist(*f.record);
    }
    return *this;
}

Tween& Tween::Complete() {
    if (auto f = TweenAccess::Controllable(*this, "Complete"); f && !(f.record->flags & Done)) {
        Record& r = *f.record;
        // Callbacks run by Finish may free this record, and its slot may then serve another tween
        // while r still refers to it. The generation shows that case; the epoch shows that the
        // same tween was paused, played or completed again meanwhile. Either way the outer call
        // must not end it.
        const uint32_t generation = r.generation, epoch = ++r.epoch;
        f.runner->Finish(r);
        if (r.generation == generation && r.epoch == epoch) f.runner->End(r);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    auto f = TweenAccess::Controllable(*this, "Kill");
    if (!f) return;
    Record& r = *f.record;
    const uint32_t generation = r.generation;
    // A tween already done is not finished a second time, so its completion does not run twice.
    if (complete && !(r.flags & Done)) {
        ++r.epoch;
        f.runner->Finish(r);
    }
    // Skips the free if a callback has already ended the tween. The epoch is not compared here, so
    // a callback that pauses or plays the tween does not save it from being killed.
    if (r.generation == generation) f.runner->Free(r);
}

// ---- sequences

Tween& Tween::Append(Tween tween) {
    TweenAccess::Add(*this, tween, false);
    return *this;
}

Tween& Tween::Join(Tween tween) {
    TweenAccess::Add(*this, tween, true);
    return *this;
}

Tween& Tween::AppendInterval(float seconds) {
    // Made unlisted, since an interval has its place only as a child of the sequence.
    if (auto f = TweenAccess::Lookup(*this))
        TweenAccess::Add(*this, f.runner->HandleOf(f.runner->Make(Kind::Interval, {}, seconds, false)), false);
    return *this;
}

Tween& Tween::AppendCallback(TweenCallback callback) { return AppendCallback(nullptr, callback); }

Tween& Tween::AppendCallback(Object* owner, TweenCallback callback) {
    if (auto f = TweenAccess::Lookup(*this)) {
        // The callback travels as the onComplete of a child of zero length. It takes a step of its
        // own, so a tween joined right after it shares that step.
        Record& r = f.runner->Make(Kind::Callback, {}, 0, false);
        // If the owner is refused, the child is still added without a callback, and the step
        // numbers stay the same.
        if (f.runner->Bind(r, owner)) r.onComplete = callback;
        TweenAccess::Add(*this, f.runner->HandleOf(r), false);
    }
    return *this;
}

// ---- makers

namespace Tweens {

namespace {

// An unchecked cast: these accessors fit only records whose target id came from a Transform, as
// OnTransform sees to.
Transform* AsTransform(Object* o) { return static_cast<Transform*>(o); }

// Getters and setters of the placement tweens, by axis.
template <int Axis>
float WorldAxis(Object* o) { return AsTransform(o)->position()[Axis]; }
// Reads the whole position and replaces one component, so the other axes keep their present values
// and tweens of X and Y can run side by side on one transform.
template <int Axis>
void SetWorldAxis(Object* o, float v) {
    Vector3 p = AsTransform(o)->position();
    p[Axis] = v;
    AsTransform(o)->SetPosition(p);
}
template <int Axis>
float LocalAxis(Object* o) { return AsTransform(o)->localPosition()[Axis]; }
// Does the same in local space, leaving the other two local axes as they are.
template <int Axis>
void SetLocalAxis(Object* o, float v) {
    Vector3 p = AsTransform(o)->localPosition();
    p[Axis] = v;
    AsTransform(o)->SetLocalPosition(p);
}

Vector3 Position(Object* o) { return AsTransform(o)->position(); }
void SetPosition(Object* o, const Vector3& v) { AsTransform(o)->SetPosition(v); }
Vector3 LocalPosition(Object* o) { return AsTransform(o)->localPosition(); }
void SetLocalPosition(Object* o, const Vector3& v) { AsTransform(o)->SetLocalPosition(v); }
Vector3 LocalScale(Object* o) { return AsTransform(o)->localScale(); }
void SetLocalScale(Object* o, const Vector3& v) { AsTransform(o)->SetLocalScale(v); }
Vector3 Angles(Object* o) { return AsTransform(o)->eulerAngles(); }
// Rotate uses the same PropVector3 kind as Move, so the angles pass as three plain numbers and
// become a rotation only here.
void SetAngles(Object* o, const Vector3& v) { AsTransform(o)->SetRotation(Math::Euler(v)); }

template <int Axis>
Tween WorldAxisTween(Transform* t, float to, float d) {
    // Wrapped in the named accessor types because OnTransform chooses by exact type.
    return TweenAccess::OnTransform(t, Kind::PropFloat, FloatGetter(&WorldAxis<Axis>), FloatSetter(&SetWorldAxis<Axis>),
                                    Vector4(to), d);
}
template <int Axis>
Tween LocalAxisTween(Transform* t, float to, float d) {
    return TweenAccess::OnTransform(t, Kind::PropFloat, FloatGetter(&LocalAxis<Axis>), FloatSetter(&SetLocalAxis<Axis>),
                                    Vector4(to), d);
}
// The typed parameters turn plain functions into the accessor types that OnTransform compares. The
// w of the goal is only filler.
Tween VectorTween(Transform* t, Vector3Getter get, Vector3Setter set, const Vector3& to, float d) {
    return TweenAccess::OnTransform(t, Kind::PropVector3, get, set, Vector4(to, 0), d);
}

}  // namespace

Tween Move(Transform* t, const Vector3& to, float d) { return VectorTween(t, &Position, &SetPosition, to, d); }
Tween MoveX(Transform* t, float to, float d) { return WorldAxisTween<0>(t, to, d); }
Tween MoveY(Transform* t, float to, float d) { return WorldAxisTween<1>(t, to, d); }
Tween MoveZ(Transform* t, float to, float d) { return WorldAxisTween<2>(t, to, d); }
Tween MoveLocal(Transform* t, const Vector3& to, float d) {
    return VectorTween(t, &LocalPosition, &SetLocalPosition, to, d);
}
Tween MoveLocalX(Transform* t, float to, float d) { return LocalAxisTween<0>(t, to, d); }
Tween MoveLocalY(Transform* t, float to, float d) { return LocalAxisTween<1>(t, to, d); }
Tween MoveLocalZ(Transform* t, float to, float d) { return LocalAxisTween<2>(t, to, d); }
Tween Scale(Transform* t, const Vector3& to, float d) { return VectorTween(t, &LocalScale, &SetLocalScale, to, d); }
Tween ScaleUniform(Transform* t, float to, float d) { return Scale(t, Vector3(to), d); }
Tween Rotate(Transform* t, const Vector3& eulerTo, float d) { return VectorTween(t, &Angles, &SetAngles, eulerTo, d); }
// The goal holds the turn to add, not the angles to end at, and no accessors are set; the separate
// kind tells the two apart.
Tween RotateAdd(Transform* t, const Vector3& eulerBy, float d) {
    if (!t) return {};
    return TweenAccess::MakeWith(t->world(), Kind::RotateAdd, t->Id(), d, [&](Record& r) { r.goal = Vector4(eulerBy, 0); });
}

Tween Path(Transform* t, std::span<const Vector3> waypoints, float d, Space space) {
    if (!t) return {};
    // Space::Self marks the waypoints as local coordinates; any other space is taken as world.
    return TweenAccess::MakePath(*t, waypoints, d, space == Space::Self);
}

Tween Path(Transform* t, std::span<const Vector3> waypoints, float d) { return Path(t, waypoints, d, Space::World); }

namespace Detail {

// Returns the callback's place inside the record, so the caller can build the callable there
// instead of copying one in. The reference is good only as long as the record is, so fill it at
// once; the handle comes back through made.
TweenFloatCallback& FloatValue(World& world, float from, float to, float d, Tween& made) {
    TweenRunner& runner = *TweenRunner::Of(world);
    Record& r = runner.Make(Kind::ValueFloat, {}, d, true);
    r.origin.x = from;
    r.end.x = r.goal.x = to;
    // Start and end are both given and there is no getter to read a start from, so the values
    // count as captured already. This assigns the flags outright, dropping any others that were
    // set.
    r.flags = Alive | Captured;
    made = runner.HandleOf(r);
    return r.onValue.f;
}

TweenVectorCallback& VectorValue(World& world, const Vector3& from, const Vector3& to, float d, Tween& made) {
    TweenRunner& runner = *TweenRunner::Of(world);
    Record& r = runner.Make(Kind::ValueVector, {}, d, true);
    r.origin = Vector4(from, 0);
    r.end = r.goal = Vector4(to, 0);
    // Marked as captured for the same reason as in FloatValue: origin and end are filled in above.
    r.flags = Alive | Captured;
    made = runner.HandleOf(r);
    return r.onValue.v;
}

}  // namespace Detail

namespace {
// Does the part common to the three Property makers. The accessors are left to the caller, since
// their type differs.
Tween PropertyTween(World& world, Object* target, Kind kind, const Vector4& goal, float d, bool valid) {
    if (!target || !valid) {
        world.log.Warning("tween: a property tween needs a target, a getter and a setter");
        return {};
    }
    Tween tween = TweenAccess::Make(world, kind, target->Id(), d);
    TweenAccess::Of(tween).goal = goal;
    return tween;
}
}  // namespace

Tween Property(World& world, Object* target, FloatGetter get, FloatSetter set, float to, float d) {
    Tween tween = PropertyTween(world, target, Kind::PropFloat, Vector4(to), d, get && set);
    // A refused tween comes back as a default handle, and Of would then dereference a null record.
    if (tween.IsActive()) TweenAccess::Of(tween).access.f = {get, set};
    return tween;
}

Tween Property(World& world, Object* target, Vector3Getter get, Vector3Setter set, const Vector3& to, float d) {
    Tween tween = PropertyTween(world, target, Kind::PropVector3, Vector4(to, 0), d, get && set);
    if (tween.IsActive()) TweenAccess::Of(tween).access.v3 = {get, set};
    return tween;
}

Tween Property(World& world, Object* target, Vector4Getter get, Vector4Setter set, const Vector4& to, float d) {
    Tween tween = PropertyTween(world, target, Kind::PropVector4, to, d, get && set);
    if (tween.IsActive()) TweenAccess::Of(tween).access.v4 = {get, set};
    return tween;
}

// Has no target, so calls by object reach a sequence only through its link or callback owner.
Tween Sequence(World& world) { return TweenAccess::Make(world, Kind::Sequence, {}, 0); }

Tween DelayedCall(World& world, float seconds, TweenCallback callback) {
    return DelayedCall(world, seconds, nullptr, callback);
}

Tween DelayedCall(World& world, float seconds, Object* owner, TweenCallback callback) {
    // A callback of zero length, for which the delay is the whole wait. Having no target, it is
    // found by object only through its owner or link.
    Tween tween = TweenAccess::Make(world, Kind::Callback, {}, 0);
    tween.SetDelay(seconds).OnComplete(owner, callback);
    return tween;
}

int Rewind(Object* target) { return TweenAccess::Rewind(target); }

int Kill(Object* target, bool complete) { return TweenAccess::Kill(target, complete); }

bool IsTweening(Object* target) {
    // Children of sequences are not among the matches, so an object moved only by such a child
    // gives false unless the sequence itself is linked to it or has it as owner.
    for (auto [runner, r] : TweenAccess::Matching(target))
        if (!(r->flags & (Paused | Done))) return true;
    return false;
}

}  // namespace Tweens
