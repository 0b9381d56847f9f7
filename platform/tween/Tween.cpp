#include "platform/tween/Tween.h"

#include "platform/scene/Transform.h"
#include "platform/tween/TweenRunner.h"

#include <algorithm>

using Record = TweenRunner::Record;
using Kind = TweenRunner::Kind;

namespace {
using enum TweenRunner::Flag;
}  // namespace

struct TweenAccess {
    struct Found {
        TweenRunner* runner = nullptr;
        Record* record = nullptr;
        explicit operator bool() const { return record != nullptr; }
    };

    static Found Lookup(const Tween& t) {
        TweenRunner* runner = TweenRunner::ById(t.runner);
        Record* r = runner ? runner->Find(t.slot, t.generation) : nullptr;
        return {runner, r};
    }

    // Control of a tween inside a sequence belongs to the sequence.
    static Found Controllable(const Tween& t, const char* what) {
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

    static Tween OnTransform(Transform* target, Kind kind, const Vector4& goal, float duration, uint8_t axis = 0) {
        if (!target) return {};
        return MakeWith(target->world(), kind, target->Id(), duration, [&](Record& r) {
            r.goal = goal;
            r.axis = axis;
        });
    }

    static Record& Of(const Tween& t) { return *Lookup(t).record; }

    static void Add(const Tween& sequence, Tween child, bool join) {
        Found seq = Lookup(sequence);
        if (!seq) return;
        Found c = Lookup(child);
        if (seq.record->kind != Kind::Sequence) {
            seq.runner->world.log.Warning("tween: Append and Join need a sequence");
            return;
        }
        if (!c || c.runner != seq.runner || c.record == seq.record || c.record->parent) {
            seq.runner->world.log.Warning("tween: a sequence takes a live tween of its world, once");
            return;
        }
        for (uint32_t up = seq.record->parent; up; up = seq.runner->At(up).parent)
            if (up == c.record->slot) {
                seq.runner->world.log.Warning("tween: a sequence cannot hold its own parent");
                return;
            }
        Record& r = *c.record;
        seq.runner->Unlist(r);
        r.parent = seq.record->slot;
        r.flags &= ~Paused;
        auto& items = seq.record->items;
        const uint32_t step = items.empty() ? 0 : items.back().step + (join ? 0 : 1);
        items.push_back({r.slot, r.generation, step});
    }

    // Latest first: of several tweens of one property, the first one's start value is the one left.
    static int Rewind(Object* target) {
        auto& found = Matching(target);
        const int count = int(found.size());
        for (size_t i = found.size(); i-- > 0;) {
            auto [runner, r] = found[i];
            if (!(r->flags & Alive)) continue;
            runner->ResetToStart(*r);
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
        if (!complete) {
            for (auto [runner, r] : found) runner->Free(*r);
            return count;
        }
        // Completion callbacks may make or kill tweens: the list is copied by handle first.
        std::vector<Tween> handles;
        for (auto [runner, r] : found) handles.push_back(runner->HandleOf(*r));
        for (Tween& t : handles) t.Kill(true);
        return count;
    }

    // Matching top-level tweens in the order they were made.
    static std::vector<std::pair<TweenRunner*, Record*>>& Matching(Object* target) {
        static std::vector<std::pair<TweenRunner*, Record*>> found;
        found.clear();
        if (!target) return found;
        const ObjectId id = target->Id();
        for (auto& [key, runner] : TweenRunner::Registry())
            for (auto& chunk : runner->chunks)
                for (Record& r : chunk->records)
                    if ((r.flags & Alive) && !r.parent && (r.target == id || r.link == id)) found.emplace_back(runner, &r);
        std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.second->serial < b.second->serial; });
        return found;
    }
};

// ---- state

bool Tween::IsActive() const { return bool(TweenAccess::Lookup(*this)); }

bool Tween::IsPlaying() const {
    auto f = TweenAccess::Lookup(*this);
    return f && !(f.record->flags & (Paused | Done));
}

bool Tween::IsComplete() const {
    auto f = TweenAccess::Lookup(*this);
    return f && (f.record->flags & Done);
}

float Tween::Duration() const {
    auto f = TweenAccess::Lookup(*this);
    return f ? f.runner->DurationOf(*f.record) : 0;
}

// ---- settings

Tween& Tween::SetEase(Ease ease) {
    if (auto f = TweenAccess::Lookup(*this); f && ease < Ease::Count) {
        Record& r = *f.record;
        const bool back = (r.flags & Begun) && r.loopType == LoopType::Yoyo && (r.loopsDone & 1);
        r.ease = ease;
        r.legEase = back ? Eases::Mirror(ease) : ease;
        if (r.flags & Begun) f.runner->Reselect(r);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto f = TweenAccess::Lookup(*this)) {
        Record& r = *f.record;
        r.delay = std::max(seconds, 0.0f);
        r.delayTicks = SecondsToTicks(r.delay);
        if (!(r.flags & Begun)) r.left = r.delayTicks;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto f = TweenAccess::Lookup(*this)) {
        Record& r = *f.record;
        if (r.kind == Kind::Sequence && type != LoopType::Restart) {
            f.runner->world.log.Warning("tween: a sequence loops by restarting only");
            type = LoopType::Restart;
        }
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
        f.record->link = owner ? owner->Id() : ObjectId{};
        f.runner->Reselect(*f.record);
    }
    return *this;
}

Tween& Tween::OnUpdate(TweenCallback callback) {
    if (auto f = TweenAccess::Lookup(*this)) {
        f.record->onUpdate = callback;
        f.runner->Reselect(*f.record);
    }
    return *this;
}

Tween& Tween::OnStepComplete(TweenCallback callback) {
    if (auto f = TweenAccess::Lookup(*this)) f.record->onStepComplete = callback;
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    if (auto f = TweenAccess::Lookup(*this)) f.record->onComplete = callback;
    return *this;
}

// ---- control

Tween& Tween::Pause() {
    if (auto f = TweenAccess::Controllable(*this, "Pause"); f && !(f.record->flags & Paused)) {
        f.record->flags |= Paused;
        ++f.record->epoch;
        f.runner->Unlist(*f.record);
    }
    return *this;
}

Tween& Tween::Play() {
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
        if (f.record->listPos == TweenRunner::NotListed) f.runner->List(*f.record);
        else f.runner->Reselect(*f.record);
    }
    return *this;
}

Tween& Tween::Rewind() {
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
    if (complete && !(r.flags & Done)) {
        ++r.epoch;
        f.runner->Finish(r);
    }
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
    if (auto f = TweenAccess::Lookup(*this))
        TweenAccess::Add(*this, f.runner->HandleOf(f.runner->Make(Kind::Interval, {}, seconds, false)), false);
    return *this;
}

Tween& Tween::AppendCallback(TweenCallback callback) {
    if (auto f = TweenAccess::Lookup(*this)) {
        Record& r = f.runner->Make(Kind::Callback, {}, 0, false);
        r.onComplete = callback;
        TweenAccess::Add(*this, f.runner->HandleOf(r), false);
    }
    return *this;
}

// ---- makers

namespace Tweens {

Tween Move(Transform* t, const Vector3& to, float d) { return TweenAccess::OnTransform(t, Kind::Move, Vector4(to, 0), d); }
Tween MoveX(Transform* t, float to, float d) { return TweenAccess::OnTransform(t, Kind::MoveAxis, Vector4(to), d, 0); }
Tween MoveY(Transform* t, float to, float d) { return TweenAccess::OnTransform(t, Kind::MoveAxis, Vector4(to), d, 1); }
Tween MoveZ(Transform* t, float to, float d) { return TweenAccess::OnTransform(t, Kind::MoveAxis, Vector4(to), d, 2); }
Tween MoveLocal(Transform* t, const Vector3& to, float d) {
    return TweenAccess::OnTransform(t, Kind::MoveLocal, Vector4(to, 0), d);
}
Tween MoveLocalX(Transform* t, float to, float d) {
    return TweenAccess::OnTransform(t, Kind::MoveLocalAxis, Vector4(to), d, 0);
}
Tween MoveLocalY(Transform* t, float to, float d) {
    return TweenAccess::OnTransform(t, Kind::MoveLocalAxis, Vector4(to), d, 1);
}
Tween MoveLocalZ(Transform* t, float to, float d) {
    return TweenAccess::OnTransform(t, Kind::MoveLocalAxis, Vector4(to), d, 2);
}
Tween Scale(Transform* t, const Vector3& to, float d) { return TweenAccess::OnTransform(t, Kind::Scale, Vector4(to, 0), d); }
Tween ScaleUniform(Transform* t, float to, float d) { return TweenAccess::OnTransform(t, Kind::Scale, Vector4(to), d); }
Tween Rotate(Transform* t, const Vector3& eulerTo, float d) {
    return TweenAccess::OnTransform(t, Kind::RotateEuler, Vector4(eulerTo, 0), d);
}
Tween RotateAdd(Transform* t, const Vector3& eulerBy, float d) {
    return TweenAccess::OnTransform(t, Kind::RotateAdd, Vector4(eulerBy, 0), d);
}

Tween Path(Transform* t, std::span<const Vector3> waypoints, float d, Space space) {
    Tween tween = TweenAccess::OnTransform(t, Kind::Path, Vector4(0), d);
    if (!tween.IsActive()) return tween;
    Record& r = TweenAccess::Of(tween);
    r.points.resize(waypoints.size() + 1);
    std::copy(waypoints.begin(), waypoints.end(), r.points.begin() + 1);
    if (space == Space::Self) r.flags |= LocalPath;
    return tween;
}

Tween Path(Transform* t, std::span<const Vector3> waypoints, float d) { return Path(t, waypoints, d, Space::World); }

Tween Value(World& world, float from, float to, float d, TweenFloatCallback onUpdate) {
    return TweenAccess::MakeWith(world, Kind::ValueFloat, {}, d, [&](Record& r) {
        r.origin.x = from;
        r.end.x = r.goal.x = to;
        r.onValue.f = onUpdate;
        r.flags |= Captured;
    });
}

Tween Value(World& world, const Vector3& from, const Vector3& to, float d, TweenVectorCallback onUpdate) {
    return TweenAccess::MakeWith(world, Kind::ValueVector, {}, d, [&](Record& r) {
        r.origin = Vector4(from, 0);
        r.end = r.goal = Vector4(to, 0);
        r.onValue.v = onUpdate;
        r.flags |= Captured;
    });
}

namespace {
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

Tween Sequence(World& world) { return TweenAccess::Make(world, Kind::Sequence, {}, 0); }

Tween DelayedCall(World& world, float seconds, TweenCallback callback) {
    Tween tween = TweenAccess::Make(world, Kind::Callback, {}, 0);
    Record& r = TweenAccess::Of(tween);
    r.delay = std::max(seconds, 0.0f);
    r.left = r.delayTicks = SecondsToTicks(r.delay);
    r.onComplete = callback;
    return tween;
}

int Rewind(Object* target) { return TweenAccess::Rewind(target); }

int Kill(Object* target, bool complete) { return TweenAccess::Kill(target, complete); }

bool IsTweening(Object* target) {
    for (auto [runner, r] : TweenAccess::Matching(target))
        if (!(r->flags & (Paused | Done))) return true;
    return false;
}

}  // namespace Tweens
