#include "platform/tween/TweenRunner.h"

#include "platform/scene/Transform.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The steps share the frame's time through these: the playing list holds one function per tween,
// and passing less to each keeps the common step short. Main thread only, one runner at a time.
Ticks frameTicks[2];                    // game, real
TweenRunner* stepping = nullptr;

uint32_t nextRunnerId = 1;

Vector4 FromQuaternion(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion ToQuaternion(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }
// By component: from vec3(vec4) g++ builds a call's vector argument through the stack.
Vector3 Xyz(const Vector4& v) { return Vector3(v.x, v.y, v.z); }

}  // namespace

using Record = TweenRunner::Record;
using Kind = TweenRunner::Kind;

TweenRunner::TweenRunner(World& w) : world(w), id(nextRunnerId++) {
    world.RunIn(Phase::Tweens, this, SystemOrder::tweens);
    Registry().emplace_back(id, this);
}

TweenRunner::~TweenRunner() {
    auto& runners = Registry();
    runners.erase(std::remove_if(runners.begin(), runners.end(), [&](auto& p) { return p.second == this; }),
                  runners.end());
    if (cachedRunner == this) {
        cachedRunner = nullptr;
        cachedWorld = nullptr;
    }
    if (stepping == this) stepping = nullptr;
}

TweenRunner* TweenRunner::OfSlow(World& world) {
    cachedRunner = &world.Get<TweenRunner>();
    cachedWorld = &world;
    return cachedRunner;
}

TweenRunner* TweenRunner::ByIdSlow(uint32_t id) {
    for (auto& [key, runner] : registry)
        if (key == id) return runner;
    return nullptr;
}

size_t TweenRunner::PlayingCount() const {
    size_t n = 0;
    for (const Entry& e : playing) n += e.fn != &HoleStep;
    for (const Entry& e : incoming) n += e.fn != &HoleStep;
    return n;
}

// ---- the pool

void TweenRunner::Grow() {
    const uint32_t base = uint32_t(chunks.size() * ChunkSize);
    chunks.push_back(std::make_unique<Chunk>());
    // Slot 0 stays unused: a handle of zeros is none.
    for (uint32_t i = ChunkSize; i-- > (base == 0 ? 1u : 0u);) {
        Record& r = chunks.back()->records[i];
        r.slot = base + i;
        r.nextFree = freeList;
        freeList = base + i;
    }
}

void TweenRunner::Free(Record& r) {
    if (!(r.flags & Alive)) return;
    Unlist(r);
    r.flags = 0;
    ++r.generation;
    ++r.epoch;
    if (r.kind == Kind::Sequence) {
        for (const SequenceItem& item : r.items)
            if (Record* child = Find(item.slot, item.generation)) Free(*child);
        r.items.clear();
    }
    r.nextFree = freeList;
    freeList = r.slot;
    --live;
}

// ---- the playing list

void TweenRunner::List(Record& r) {
    if (r.listPos != NotListed || r.parent || (r.flags & (Paused | Done)) || !(r.flags & Alive)) return;
    const Entry entry{Select(r), &r};
    if (running) {
        // The walk holds pointers into playing: what starts now waits for the next frame.
        r.listPos = uint32_t(playing.size() + incoming.size());
        incoming.push_back(entry);
    } else {
        r.listPos = uint32_t(playing.size());
        playing.push_back(entry);
    }
}

TweenRunner::Entry& TweenRunner::EntryOf(const Record& r) {
    return r.listPos < playing.size() ? playing[r.listPos] : incoming[r.listPos - playing.size()];
}

void TweenRunner::Unlist(Record& r) {
    if (r.listPos == NotListed) return;
    EntryOf(r).fn = &HoleStep;
    r.listPos = NotListed;
    ++holes;
}

void TweenRunner::Reselect(Record& r) {
    if (r.listPos != NotListed) EntryOf(r).fn = Select(r);
}

void TweenRunner::Compact() {
    size_t out = 0;
    for (size_t i = 0; i < playing.size(); ++i) {
        const Entry e = playing[i];
        if (e.fn == &HoleStep) continue;
        e.record->listPos = uint32_t(out);
        playing[out++] = e;
    }
    playing.resize(out);
    holes = 0;
}

void TweenRunner::Run(Phase) {
    // The clock counts whole ticks; these floats give them back exactly.
    frameTicks[0] = SecondsToTicks(world.time.deltaTime());
    frameTicks[1] = SecondsToTicks(world.time.unscaledDeltaTime());
    stepping = this;
    running = true;
    for (Entry *e = playing.data(), *end = e + playing.size(); e != end; ++e) e->fn(*e->record);
    running = false;
    if (!incoming.empty()) {
        playing.insert(playing.end(), incoming.begin(), incoming.end());
        incoming.clear();
    }
    if (holes) Compact();
}

// ---- steps

namespace {

template <Kind K>
inline void ApplyFast(TweenRunner::Record& r, float k, Object* target) {
    [[maybe_unused]] const Vector3 v = Xyz(r.from) + Xyz(r.delta) * k;
    if constexpr (K == Kind::ValueFloat) {
        r.onValue.f(r.from.x + r.delta.x * k);
    } else if constexpr (K == Kind::ValueVector) {
        r.onValue.v(v);
    } else if constexpr (K == Kind::PropFloat) {
        r.access.f.set(target, r.from.x + r.delta.x * k);
    } else if constexpr (K == Kind::PropVector3) {
        r.access.v3.set(target, v);
    } else if constexpr (K == Kind::PropVector4) {
        r.access.v4.set(target, r.from + r.delta * k);
    } else {
        auto* t = static_cast<Transform*>(target);
        if constexpr (K == Kind::Move) {
            t->SetPosition(v);
        } else if constexpr (K == Kind::MoveLocal) {
            t->SetLocalPosition(v);
        } else if constexpr (K == Kind::MoveAxis) {
            Vector3 p = t->position();
            p[r.axis] = r.from.x + r.delta.x * k;
            t->SetPosition(p);
        } else if constexpr (K == Kind::MoveLocalAxis) {
            Vector3 p = t->localPosition();
            p[r.axis] = r.from.x + r.delta.x * k;
            t->SetLocalPosition(p);
        } else if constexpr (K == Kind::Scale) {
            t->SetLocalScale(v);
        } else if constexpr (K == Kind::RotateEuler) {
            t->SetRotation(Math::Euler(v));
        } else if constexpr (K == Kind::RotateAdd) {
            t->SetRotation(Math::Euler(Xyz(r.delta) * k) * ToQuaternion(r.from));
        }
    }
}

// The same, given the share of the change still to come: to + back * m (back = -delta) spares
// the common step a multiply, a constant and a move (m is the mirrored ease of the time left).
template <Kind K>
inline void ApplyLeft(TweenRunner::Record& r, float m, Object* target) {
    if constexpr (K == Kind::RotateAdd) {
        ApplyFast<K>(r, 1 - m, target);
    } else if constexpr (K == Kind::ValueFloat) {
        r.onValue.f(r.to.x + r.back.x * m);
    } else if constexpr (K == Kind::PropFloat) {
        r.access.f.set(target, r.to.x + r.back.x * m);
    } else if constexpr (K == Kind::MoveAxis || K == Kind::MoveLocalAxis) {
        auto* t = static_cast<Transform*>(target);
        Vector3 p = K == Kind::MoveAxis ? t->position() : t->localPosition();
        p[r.axis] = r.to.x + r.back.x * m;
        if constexpr (K == Kind::MoveAxis) t->SetPosition(p);
        else t->SetLocalPosition(p);
    } else if constexpr (K == Kind::PropVector4) {
        r.access.v4.set(target, r.to + r.back * m);
    } else if constexpr (K == Kind::ValueVector) {
        r.onValue.v(Xyz(r.to + r.back * m));
    } else {
        const Vector3 v = Xyz(r.to + r.back * m);
        if constexpr (K == Kind::PropVector3) r.access.v3.set(target, v);
        else if constexpr (K == Kind::Move) static_cast<Transform*>(target)->SetPosition(v);
        else if constexpr (K == Kind::MoveLocal) static_cast<Transform*>(target)->SetLocalPosition(v);
        else if constexpr (K == Kind::Scale) static_cast<Transform*>(target)->SetLocalScale(v);
        else if constexpr (K == Kind::RotateEuler) static_cast<Transform*>(target)->SetRotation(Math::Euler(v));
    }
}

constexpr bool HasTarget(Kind k) { return k != Kind::ValueFloat && k != Kind::ValueVector; }

}  // namespace

template <Kind K, Ease E, bool Update, bool Real>
void TweenRunner::FastStep(Record& r) {
    const Ticks left = r.left - frameTicks[Real];
    if (left <= 0) [[unlikely]] {
        stepping->LoopOver<K, E, Update, Real>(r, frameTicks[Real]);
        return;
    }
    r.left = left;
    const float u = float(left) * r.invLength;
    Object* target = nullptr;
    if constexpr (HasTarget(K)) {
        target = Object::Resolve(r.target);
        if (!target) [[unlikely]] {
            stepping->Stop(r);
            return;
        }
    }
    ApplyLeft<K>(r, Eases::Evaluate(Eases::Mirror(E), u), target);
    if constexpr (Update) r.onUpdate();
}

// The end of a loop with another to come in this frame, the common boundary, without the
// general step; anything else (the last loop, a link, a loop shorter than the frame) goes there.
template <Kind K, Ease E, bool Update, bool Real>
void TweenRunner::LoopOver(Record& r, Ticks dt) {
    const Ticks rest = dt - r.left;
    if (r.link || (r.loops >= 0 && r.loopsDone + 1 >= r.loops) || rest >= r.length) return TopLevelStep(r, dt);
    Object* target = nullptr;
    if constexpr (HasTarget(K)) {
        target = Object::Resolve(r.target);
        if (!target) return Stop(r);
    }
    const uint32_t generation = r.generation, epoch = r.epoch;
    const auto changed = [&] { return r.generation != generation || r.epoch != epoch; };
    ApplyLeft<K>(r, 0, target);
    ++r.loopsDone;
    if constexpr (Update) {
        r.onUpdate();
        if (changed()) return;
    }
    if (r.onStepComplete) {
        r.onStepComplete();
        if (changed()) return;
        if constexpr (HasTarget(K)) {
            target = Object::Resolve(r.target);
            if (!target) return Stop(r);
        }
    }
    StartLoop(r);
    r.left -= rest;
    const float u = float(r.left) * r.invLength;
    constexpr Ease back = Eases::Mirror(E);
    if (r.legEase == E) {
        ApplyLeft<K>(r, Eases::Evaluate(back, u), target);
    } else {
        // A yoyo's way back runs the mirrored ease, whose own mirror is E.
        ApplyLeft<K>(r, Eases::Evaluate(E, u), target);
        if (r.legEase == back && !r.onUpdate == !Update) EntryOf(r).fn = &FastStep<K, back, Update, Real>;
        else Reselect(r);
    }
    if constexpr (Update) r.onUpdate();
}

void TweenRunner::SlowStep(Record& r) { stepping->TopLevelStep(r, frameTicks[(r.flags & RealTime) ? 1 : 0]); }

template <size_t I>
constexpr TweenRunner::StepFn TweenRunner::FastAt() {
    constexpr size_t eases = size_t(Ease::Count);
    return &FastStep<Kind(I / (eases * 4)), Ease(I / 4 % eases), (I & 2) != 0, (I & 1) != 0>;
}

template <size_t... I>
constexpr auto TweenRunner::FastTable(std::index_sequence<I...>) {
    return std::array<StepFn, sizeof...(I)>{FastAt<I>()...};
}

TweenRunner::StepFn TweenRunner::Select(const Record& r) const {
    static constexpr auto table =
        FastTable(std::make_index_sequence<size_t(Kind::FastCount) * size_t(Ease::Count) * 4>());
    if (!(r.flags & Alive)) return &HoleStep;
    if (!(r.flags & Begun) || r.kind >= Kind::FastCount || r.link) return &SlowStep;
    const size_t i = (size_t(r.kind) * size_t(Ease::Count) + size_t(r.legEase)) * 4 + (r.onUpdate ? 2 : 0) +
                     ((r.flags & RealTime) ? 1 : 0);
    return table[i];
}

// A step that met a boundary, a delay or a kind without a specialised step; picks the next step.
void TweenRunner::TopLevelStep(Record& r, Ticks dt) {
    const uint32_t generation = r.generation, epoch = r.epoch;
    const uint16_t flags = r.flags;
    const Ease ease = r.legEase;
    const Ticks left = Advance(r, dt);
    if (r.generation != generation || r.epoch != epoch) return;
    if (left >= 0) End(r);
    else if (r.flags != flags || r.legEase != ease) Reselect(r);
}

bool TweenRunner::TargetsAlive(const Record& r) const {
    if (r.target && !Object::Resolve(r.target)) return false;
    return !r.link || Object::Resolve(r.link);
}

Ticks TweenRunner::Advance(Record& r, Ticks dt) {
    const uint32_t generation = r.generation, epoch = r.epoch;
    const auto changed = [&] { return r.generation != generation || r.epoch != epoch; };
    if (!TargetsAlive(r)) {
        Stop(r);
        return -1;
    }
    if (r.flags & Done) return dt;
    if (!(r.flags & Begun)) {
        if (dt < r.left) {
            r.left -= dt;
            return -1;
        }
        dt -= r.left;
        if (!Begin(r)) {
            Stop(r);
            return -1;
        }
    }
    if (r.kind == Kind::Sequence) return AdvanceSequence(r, dt);
    for (;;) {
        if (dt < r.left) {
            r.left -= dt;
            Apply(r, Eases::Evaluate(r.legEase, float(r.length - r.left) * r.invLength));
            if (r.onUpdate) r.onUpdate();
            return -1;
        }
        dt -= r.left;
        r.left = 0;
        Apply(r, 1);
        ++r.loopsDone;
        const bool last = r.loops >= 0 && r.loopsDone >= r.loops;
        if (last) r.flags |= Done;
        if (r.onUpdate) {
            r.onUpdate();
            if (changed()) return -1;
        }
        if (r.onStepComplete) {
            r.onStepComplete();
            if (changed()) return -1;
        }
        if (last) {
            if (r.onComplete) {
                r.onComplete();
                if (changed()) return -1;
            }
            return dt;
        }
        StartLoop(r);
        // A loop of no length ends once per frame, or an endless one would never let go.
        if (r.length <= 0) return -1;
    }
}

Ticks TweenRunner::AdvanceSequence(Record& r, Ticks dt) {
    const uint32_t generation = r.generation, epoch = r.epoch;
    const auto changed = [&] { return r.generation != generation || r.epoch != epoch; };
    bool consumed = false;   // time spent in this loop; a sequence of no length ends once per frame
    for (;;) {
        if (r.itemIndex >= r.items.size()) {
            ++r.loopsDone;
            const bool last = r.loops >= 0 && r.loopsDone >= r.loops;
            if (last) r.flags |= Done;
            if (r.onStepComplete) {
                r.onStepComplete();
                if (changed()) return -1;
            }
            if (last) {
                if (r.onComplete) {
                    r.onComplete();
                    if (changed()) return -1;
                }
                return dt;
            }
            ResetChildren(r);
            r.itemIndex = 0;
            if (!consumed) break;
            consumed = false;
            continue;
        }
        const uint32_t step = r.items[r.itemIndex].step;
        Ticks left = dt;
        bool active = false;
        size_t k = r.itemIndex;
        for (; k < r.items.size() && r.items[k].step == step; ++k) {
            const SequenceItem item = r.items[k];
            Record* child = Find(item.slot, item.generation);
            if (!child || (child->flags & Done)) continue;
            Ticks childLeft = Advance(*child, dt);
            if (changed()) return -1;
            if (childLeft < 0 && child->generation != item.generation) childLeft = dt;   // stopped: its target is gone
            if (childLeft < 0) active = true;
            else left = std::min(left, childLeft);
        }
        if (active) {
            consumed = true;
            break;
        }
        if (left < dt) consumed = true;
        r.itemIndex = uint32_t(k);
        dt = left;
    }
    if (r.onUpdate) r.onUpdate();
    return -1;
}

// Called once the delay is over. Start values are read on the first play only, so a restart
// returns to them; a relative goal is added to what was read.
bool TweenRunner::Begin(Record& r) {
    r.length = SecondsToTicks(r.duration);
    r.invLength = r.length > 0 ? 1.0f / float(r.length) : 0;
    r.flags |= Begun;
    r.left = r.length;
    r.loopsDone = 0;
    if (r.kind == Kind::Sequence) {
        r.itemIndex = 0;
        return true;
    }
    if (!(r.flags & Captured)) {
        Object* target = Object::Resolve(r.target);
        // Only the placement kinds target a transform; the cast waits for the kind.
        const auto t = [target] { return static_cast<Transform*>(target); };
        const bool relative = r.flags & Relative;
        Vector4 origin{0};
        switch (r.kind) {
        case Kind::PropFloat: origin.x = r.access.f.get(target); break;
        case Kind::PropVector3: origin = Vector4(r.access.v3.get(target), 0); break;
        case Kind::PropVector4: origin = r.access.v4.get(target); break;
        case Kind::Move: origin = Vector4(t()->position(), 0); break;
        case Kind::MoveLocal: origin = Vector4(t()->localPosition(), 0); break;
        case Kind::MoveAxis: origin.x = t()->position()[r.axis]; break;
        case Kind::MoveLocalAxis: origin.x = t()->localPosition()[r.axis]; break;
        case Kind::Scale: origin = Vector4(t()->localScale(), 0); break;
        case Kind::RotateEuler: origin = Vector4(t()->eulerAngles(), 0); break;
        case Kind::RotateAdd: origin = FromQuaternion(t()->rotation()); break;
        case Kind::Path: {
            const Vector3 p = (r.flags & LocalPath) ? t()->localPosition() : t()->position();
            r.points[0] = p;
            r.lengths.resize(r.points.size());
            r.lengths[0] = 0;
            for (size_t i = 1; i < r.points.size(); ++i)
                r.lengths[i] = r.lengths[i - 1] + Math::Distance(r.points[i - 1], r.points[i]);
            break;
        }
        default: break;
        }
        r.origin = origin;
        if (r.kind == Kind::RotateAdd) r.end = r.goal;
        else if (r.kind == Kind::Path) r.end = Vector4(r.points.back() - r.points.front(), 0);
        else r.end = relative ? origin + r.goal : r.goal;
        r.flags |= Captured;
    }
    FirstLeg(r);
    return true;
}

// From, delta and the leg's end: a path's from is the offset of incremental loops, a rotation's
// from is the rotation it adds to and its delta the degrees added.
void TweenRunner::FirstLeg(Record& r) {
    r.legEase = r.ease;
    r.flags &= ~Backward;
    if (r.kind == Kind::RotateAdd) {
        r.from = r.origin;
        r.delta = r.end;
    } else if (r.kind == Kind::Path) {
        r.from = Vector4(0);
        r.delta = r.end;
    } else {
        r.from = r.origin;
        r.delta = r.end - r.origin;
    }
    r.to = r.from + r.delta;
    r.back = -r.delta;
}

// Loops that restart run the same leg again, as set up by FirstLeg; a yoyo's way back swaps
// the ends, an incremental loop goes on from the end.
void TweenRunner::StartLoop(Record& r) {
    r.left = r.length;
    if (r.loopType == LoopType::Restart) return;
    if (r.loopType == LoopType::Yoyo) {
        r.legEase = Eases::Mirror(r.legEase);
        if (r.kind == Kind::Path) {
            r.flags ^= Backward;
        } else if (r.kind == Kind::RotateAdd) {
            r.from = FromQuaternion(Math::Euler(Xyz(r.delta)) * ToQuaternion(r.from));
            r.delta = -r.delta;
        } else {
            std::swap(r.from, r.to);
            std::swap(r.delta, r.back);
        }
        return;
    }
    if (r.kind == Kind::RotateAdd) {
        r.from = FromQuaternion(Math::Euler(Xyz(r.delta)) * ToQuaternion(r.from));
    } else {
        r.from += r.delta;
        r.to += r.delta;
    }
}

void TweenRunner::Apply(Record& r, float k) {
    Object* target = nullptr;
    if (HasTarget(r.kind) && r.kind < Kind::Interval) {
        target = Object::Resolve(r.target);
        if (!target) return;
    }
    switch (r.kind) {
    case Kind::ValueFloat: ApplyFast<Kind::ValueFloat>(r, k, target); break;
    case Kind::ValueVector: ApplyFast<Kind::ValueVector>(r, k, target); break;
    case Kind::PropFloat: ApplyFast<Kind::PropFloat>(r, k, target); break;
    case Kind::PropVector3: ApplyFast<Kind::PropVector3>(r, k, target); break;
    case Kind::PropVector4: ApplyFast<Kind::PropVector4>(r, k, target); break;
    case Kind::Move: ApplyFast<Kind::Move>(r, k, target); break;
    case Kind::MoveLocal: ApplyFast<Kind::MoveLocal>(r, k, target); break;
    case Kind::MoveAxis: ApplyFast<Kind::MoveAxis>(r, k, target); break;
    case Kind::MoveLocalAxis: ApplyFast<Kind::MoveLocalAxis>(r, k, target); break;
    case Kind::Scale: ApplyFast<Kind::Scale>(r, k, target); break;
    case Kind::RotateEuler: ApplyFast<Kind::RotateEuler>(r, k, target); break;
    case Kind::RotateAdd: ApplyFast<Kind::RotateAdd>(r, k, target); break;
    case Kind::Path: {
        auto* t = static_cast<Transform*>(target);
        const float s = (r.flags & Backward) ? 1 - k : k;
        const float total = r.lengths.back();
        const float at = s * total;
        Vector3 p = r.points.back();
        if (total > 0 && s < 1) {
            const auto it = std::upper_bound(r.lengths.begin(), r.lengths.end(), std::max(at, 0.0f));
            const size_t i = std::clamp<size_t>(size_t(it - r.lengths.begin()), 1, r.lengths.size() - 1);
            const float span = r.lengths[i] - r.lengths[i - 1];
            const float u = span > 0 ? (at - r.lengths[i - 1]) / span : 1;
            p = r.points[i - 1] + (r.points[i] - r.points[i - 1]) * u;   // unclamped: back eases overshoot
        }
        p += Xyz(r.from);
        if (r.flags & LocalPath) t->SetLocalPosition(p);
        else t->SetPosition(p);
        break;
    }
    default: break;
    }
}

// ---- control

void TweenRunner::ResetToStart(Record& r) {
    ++r.epoch;
    if (r.kind == Kind::Sequence) {
        ResetChildren(r);
        r.itemIndex = 0;
    } else if ((r.flags & Captured) && TargetsAlive(r)) {
        FirstLeg(r);
        Apply(r, 0);
    }
    r.flags &= ~(Begun | Done | Backward);
    r.left = r.delayTicks;
    r.loopsDone = 0;
}

// Back to front, so that of several tweens of one property the first one's start value wins.
void TweenRunner::ResetChildren(Record& r) {
    for (size_t i = r.items.size(); i-- > 0;) {
        const SequenceItem item = r.items[i];
        if (Record* child = Find(item.slot, item.generation)) ResetToStart(*child);
    }
}

void TweenRunner::Finish(Record& r) {
    if (!(r.flags & Begun)) {
        if (!TargetsAlive(r) || !Begin(r)) return;
    }
    if (r.kind == Kind::Sequence) {
        for (size_t i = r.itemIndex; i < r.items.size(); ++i) {
            const SequenceItem item = r.items[i];
            Record* child = Find(item.slot, item.generation);
            if (child && !(child->flags & Done)) {
                const uint32_t generation = r.generation;
                Finish(*child);
                if (r.generation != generation) return;
            }
        }
        r.itemIndex = uint32_t(r.items.size());
    } else {
        if (r.loops > 0)
            while (r.loopsDone < r.loops - 1) {
                ++r.loopsDone;
                StartLoop(r);
            }
        if (TargetsAlive(r)) Apply(r, 1);
        r.left = 0;
    }
    r.loopsDone = std::max(r.loopsDone, r.loops);
    r.flags |= Done | Begun;
    if (r.onComplete) r.onComplete();
}

void TweenRunner::End(Record& r) {
    if (r.parent) return;
    if (r.flags & Stored) Unlist(r);
    else Free(r);
}

void TweenRunner::Stop(Record& r) { Free(r); }

float TweenRunner::DurationOf(const Record& r) const {
    if (r.kind != Kind::Sequence) return r.duration;
    float total = 0, step = 0;
    for (size_t i = 0; i < r.items.size(); ++i) {
        const Record* child = Find(r.items[i].slot, r.items[i].generation);
        const float own = child ? child->delay + DurationOf(*child) * float(std::max(child->loops, 1)) : 0;
        if (i > 0 && r.items[i].step != r.items[i - 1].step) total += std::exchange(step, 0.0f);
        step = std::max(step, own);
    }
    return total + step;
}

