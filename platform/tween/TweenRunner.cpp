#include "platform/tween/TweenRunner.h"

#include "platform/scene/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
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

// Back to the pool with its settings at their defaults, so that making a tween sets only its own.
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
    if (r.points.capacity() > 0) KeepPathLists(r);
    r.left = 0;
    r.delay = 0;
    r.delayTicks = 0;
    r.link = {};
    r.owner = {};
    r.ease = Ease::OutQuad;
    r.loopType = LoopType::Restart;
    r.loops = 1;
    r.parent = 0;
    r.onValue.f.Reset();
    r.onUpdate.Reset();
    r.onStepComplete.Reset();
    r.onComplete.Reset();
    r.nextFree = freeList;
    freeList = r.slot;
    --live;
}

void TweenRunner::KeepPathLists(Record& r) {
    r.points.clear();
    r.lengths.clear();
    spareLists.push_back({std::move(r.points), std::move(r.lengths)});
}

void TweenRunner::TakePathLists(Record& r, size_t count) {
    if (r.points.capacity() < count && !spareLists.empty()) {
        r.points.swap(spareLists.back().points);
        r.lengths.swap(spareLists.back().lengths);
        spareLists.pop_back();
    }
    r.lengths.reserve(count);
}

bool TweenRunner::Bind(Record& r, Object* owner) {
    if (!owner) return true;
    const ObjectId id = owner->Id();
    if (r.owner == id || r.link == id || r.target == id) return true;   // it dies with these already
    if (r.owner) {
        world.log.Warning("tween: the callbacks of one tween belong to one owner; this one is left out");
        return false;
    }
    r.owner = id;
    Reselect(r);   // a step that looks for it
    return true;
}

// ---- the playing list

void TweenRunner::Push(std::vector<Entry>& list, Record& r) { list.push_back({&SlowStep, &r}); }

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
    // Eight at a time: the walk's own count and test are paid once for eight steps. The list does
    // not move during the walk (what starts now waits in incoming).
    Entry* e = playing.data();
    Entry* const end = e + playing.size();
    if (playing.size() >= 8)
        for (Entry* const last8 = end - 8; e <= last8; e += 8) {
            e[0].fn(*e[0].record);
            e[1].fn(*e[1].record);
            e[2].fn(*e[2].record);
            e[3].fn(*e[3].record);
            e[4].fn(*e[4].record);
            e[5].fn(*e[5].record);
            e[6].fn(*e[6].record);
            e[7].fn(*e[7].record);
        }
    for (; e != end; ++e) e->fn(*e->record);
    running = false;
    if (!incoming.empty()) {
        playing.insert(playing.end(), incoming.begin(), incoming.end());
        incoming.clear();
    }
    if (holes) Compact();
}

// ---- the legs' curves

namespace {

// A cubic c0 + c1 x + c2 x^2 + c3 x^3.
struct Cubic {
    double c[4];
};

// q(a x + b) as a polynomial in x.
constexpr Cubic Substitute(const Cubic& q, double a, double b) {
    Cubic r{{q.c[3], 0, 0, 0}};
    for (int i = 2; i >= 0; --i) {
        Cubic n{{q.c[i], 0, 0, 0}};
        for (int k = 0; k < 3; ++k) {
            n.c[k] += r.c[k] * b;
            n.c[k + 1] += r.c[k] * a;
        }
        r = n;
    }
    return r;
}

// An ease's pieces in t, the share of time passed: [0] up to the middle, [1] after it (the same
// for a curve of one piece). Written as Eases::Evaluate is, with the same float constants.
struct EasePieces {
    Cubic piece[2];
    bool split;
};

constexpr EasePieces PiecesOf(Ease e) {
    const double s = double(Eases::BackOvershoot), s2 = double(Eases::BackOvershoot * 1.525f);
    const auto one = [](Cubic c) { return EasePieces{{c, c}, false}; };
    switch (e) {
    case Ease::Linear: return one({{0, 1, 0, 0}});
    case Ease::InQuad: return one({{0, 0, 1, 0}});
    case Ease::OutQuad: return one(Substitute({{1, 0, -1, 0}}, -1, 1));                 // 1 - (1 - t)^2
    case Ease::InOutQuad: return {{{{0, 0, 2, 0}}, Substitute({{1, 0, -2, 0}}, -1, 1)}, true};
    case Ease::InBack: return one({{0, 0, -s, s + 1}});                                  // t^2 ((s + 1) t - s)
    case Ease::OutBack: return one(Substitute({{1, 0, s, -(s + 1)}}, -1, 1));          // 1 - InBack(1 - t)
    case Ease::InOutBack:
        return {{Substitute({{0, 0, -0.5 * s2, 0.5 * (s2 + 1)}}, 2, 0),                  // InBack(2t) / 2
                 Substitute({{1, 0, 0.5 * s2, -0.5 * (s2 + 1)}}, -2, 2)},               // 1 - InBack(2 - 2t) / 2
                true};
    case Ease::Count: break;
    }
    return one({{0, 1, 0, 0}});
}

// For each ease, the curve of a leg as the steps read it, in u = 1 - t, the share of time left
// (ahead), and the same leg run backwards in time (back); [0] is the piece up to the middle.
struct LegCurves {
    Cubic ahead[2], back[2];
    bool split;
};

constexpr LegCurves CurvesOf(Ease e) {
    const EasePieces p = PiecesOf(e);
    // Ahead: E(1 - u). Back: E(u), whose first half in time is the second half of E.
    return {{Substitute(p.piece[0], -1, 1), Substitute(p.piece[1], -1, 1)}, {p.piece[1], p.piece[0]}, p.split};
}

// The same in floats, as the lanes take them.
struct LegCoefficients {
    float ahead[2][4], back[2][4];
    bool split;
};

constexpr auto legCurves = [] {
    std::array<LegCoefficients, size_t(Ease::Count)> table{};
    for (size_t e = 0; e < table.size(); ++e) {
        const LegCurves curves = CurvesOf(Ease(e));
        for (int i = 0; i < 2; ++i)
            for (int k = 0; k < 4; ++k) {
                table[e].ahead[i][k] = float(curves.ahead[i].c[k]);
                table[e].back[i][k] = float(curves.back[i].c[k]);
            }
        table[e].split = curves.split;
    }
    return table;
}();

using Lanes = TweenRunner::Lanes;
using Poly = TweenRunner::Poly;

Lanes LanesOf(const Vector4& v) { return Lanes{v.x, v.y, v.z, v.w}; }

// from + delta * curve, lane by lane.
inline Poly Scaled(const float (&curve)[4], const Lanes& from, const Lanes& delta) {
    return {{from + delta * curve[0], delta * curve[1], delta * curve[2], delta * curve[3]}};
}

}  // namespace

inline void TweenRunner::EnterLeg(Record& r) {
    r.now = r.legs[r.way][0];
    r.mark = r.split ? r.length / 2 : 0;
}

inline const Poly& TweenRunner::Current(Record& r) {
    if (r.mark && r.left <= r.mark) {
        r.now = r.legs[r.way][1];
        r.mark = 0;
    }
    return r.now;
}

void TweenRunner::Shape(Record& r) {
    const LegCoefficients& curves = legCurves[size_t(r.legEase)];
    // A rotation's lanes are the degrees turned so far in this leg.
    const Lanes from = r.kind == Kind::RotateAdd ? Lanes{} : LanesOf(r.from);
    const Lanes delta = LanesOf(r.delta);
    for (int i = 0; i < 2; ++i) {
        r.legs[0][i] = Scaled(curves.ahead[i], from, delta);
        r.legs[1][i] = Scaled(curves.back[i], from, delta);
    }
    r.way = 0;
    r.split = curves.split;
    EnterLeg(r);
    Current(r);   // a leg shaped again on its way
}

// ---- steps

namespace {

// The polynomial at u, one lane (x) or all four.
inline float Value1(const Poly& p, float u) { return ((p.c[3][0] * u + p.c[2][0]) * u + p.c[1][0]) * u + p.c[0][0]; }
inline Lanes Value4(const Poly& p, float u) {
    const Lanes uu = Lanes{} + u;
    return ((p.c[3] * uu + p.c[2]) * uu + p.c[1]) * uu + p.c[0];
}
inline Vector3 Xyz(const Lanes& v) { return Vector3(v[0], v[1], v[2]); }

// A value put where the tween's kind puts it.
template <Kind K>
inline void Put(TweenRunner::Record& r, const Lanes& v, Object* target) {
    if constexpr (K == Kind::ValueFloat) r.onValue.f(v[0]);
    else if constexpr (K == Kind::PropFloat) r.access.f.set(target, v[0]);
    else if constexpr (K == Kind::ValueVector) r.onValue.v(Xyz(v));
    else if constexpr (K == Kind::PropVector3) r.access.v3.set(target, Xyz(v));
    else if constexpr (K == Kind::PropVector4) r.access.v4.set(target, Vector4(v[0], v[1], v[2], v[3]));
    else if constexpr (K == Kind::RotateAdd)
        static_cast<Transform*>(target)->SetRotation(Math::Euler(Xyz(v)) * ToQuaternion(r.from));
}

// The leg's value at u put there; one lane only where one is used.
template <Kind K>
inline void ApplyAt(TweenRunner::Record& r, const Poly& p, float u, Object* target) {
    if constexpr (K == Kind::ValueFloat) r.onValue.f(Value1(p, u));
    else if constexpr (K == Kind::PropFloat) r.access.f.set(target, Value1(p, u));
    else Put<K>(r, Value4(p, u), target);
}

// Vector4 as lanes, for the few sums a loop's end makes.
inline Lanes Load(const Vector4& v) {
    Lanes l;
    std::memcpy(&l, &v, sizeof l);
    return l;
}
inline void Store(Vector4& v, const Lanes& l) { std::memcpy(&v, &l, sizeof l); }

constexpr bool HasTarget(Kind k) { return k != Kind::ValueFloat && k != Kind::ValueVector; }

inline bool Lives(ObjectId id) { return !id || Object::Resolve(id); }
inline bool LinksAlive(const TweenRunner::Record& r) { return Lives(r.link) && Lives(r.owner); }

// The links and the target a step of the kind needs; the target found on the way.
template <Kind K, bool Linked>
inline bool Reachable(const TweenRunner::Record& r, Object*& target) {
    if constexpr (Linked) {
        if (!LinksAlive(r)) return false;
    }
    if constexpr (HasTarget(K)) target = Object::Resolve(r.target);
    return !HasTarget(K) || target;
}

}  // namespace

// The common step: no boundary (a loop's end, an in-out leg's middle) in this frame. The piece
// and its mark are the leg's own, so the ease costs nothing here.
template <Kind K, bool Update, bool Real, bool Linked>
void TweenRunner::FastStep(Record& r) {
    const Ticks left = r.left - frameTicks[Real];
    if (left <= r.mark) [[unlikely]] {
        if (left > 0) return Middle<K, Update, Real, Linked>(r);
        stepping->Boundary<K, Update, Real, Linked>(r);
        return;
    }
    if constexpr (Linked) {
        if (!LinksAlive(r)) [[unlikely]] {
            stepping->Stop(r);
            return;
        }
    }
    Object* target = nullptr;
    if constexpr (HasTarget(K)) {
        target = Object::Resolve(r.target);
        if (!target) [[unlikely]] {
            stepping->Stop(r);
            return;
        }
    }
    r.left = left;
    ApplyAt<K>(r, r.now, float(left) * r.invLength, target);
    if constexpr (Update) r.onUpdate();
}

// An in-out leg's middle: its second piece, then the common step.
template <Kind K, bool Update, bool Real, bool Linked>
void TweenRunner::Middle(Record& r) {
    r.now = r.legs[r.way][1];
    r.mark = 0;
    FastStep<K, Update, Real, Linked>(r);
}

// The end of a loop with another to come in this frame, without the general step; anything else
// (the last loop, a loop shorter than the frame, a rotation's) goes there.
template <Kind K, bool Update, bool Real, bool Linked>
void TweenRunner::Boundary(Record& r) {
    const Ticks dt = frameTicks[Real];
    const Ticks rest = dt - r.left;
    if ((r.loops >= 0 && r.loopsDone + 1 >= r.loops) || rest >= r.length || K == Kind::RotateAdd)
        return TopLevelStep(r, dt);
    Object* target = nullptr;
    if (!Reachable<K, Linked>(r, target)) return Stop(r);
    const uint32_t generation = r.generation, epoch = r.epoch;
    const auto changed = [&] { return r.generation != generation || r.epoch != epoch; };
    // The end value: the last piece at u = 0.
    r.left = 0;
    Put<K>(r, r.legs[r.way][r.split].c[0], target);
    ++r.loopsDone;
    if constexpr (Update) {
        r.onUpdate();
        if (changed()) return;
    }
    if (r.onStepComplete) {
        r.onStepComplete();
        if (changed()) return;
        if (!Reachable<K, Linked>(r, target)) return Stop(r);
    }
    // The next leg, as StartLoop makes it for these kinds.
    if (r.loopType == LoopType::Yoyo) {
        r.legEase = Eases::Mirror(r.legEase);
        const Lanes delta = Load(r.delta);
        Store(r.from, Load(r.from) + delta);
        Store(r.delta, -delta);
        r.way ^= 1;
        EnterLeg(r);
    } else if (r.loopType == LoopType::Incremental) {
        StartLoop(r);
    } else if (r.split) {
        EnterLeg(r);
    }
    r.left = r.length - rest;
    ApplyAt<K>(r, Current(r), float(r.left) * r.invLength, target);
    if constexpr (Update) r.onUpdate();
}

void TweenRunner::SlowStep(Record& r) { stepping->TopLevelStep(r, frameTicks[(r.flags & RealTime) ? 1 : 0]); }

template <size_t I>
constexpr TweenRunner::StepFn TweenRunner::FastAt() {
    return &FastStep<Kind(I / 8), (I & 4) != 0, (I & 2) != 0, (I & 1) != 0>;
}

template <size_t... I>
constexpr auto TweenRunner::FastTable(std::index_sequence<I...>) {
    return std::array<StepFn, sizeof...(I)>{FastAt<I>()...};
}

TweenRunner::StepFn TweenRunner::Select(const Record& r) const {
    static constexpr auto table = FastTable(std::make_index_sequence<size_t(Kind::FastCount) * 8>());
    if (!(r.flags & Alive)) return &HoleStep;
    if (!(r.flags & Begun) || r.kind >= Kind::FastCount) return &SlowStep;
    const size_t i = size_t(r.kind) * 8 + (r.onUpdate ? 4 : 0) + ((r.flags & RealTime) ? 2 : 0) +
                     ((r.link || r.owner) ? 1 : 0);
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
    return LinksAlive(r);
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
    // As the scheduler's waits: NaN is none, an infinite duration stays far off.
    r.length = DelayTicks(r.duration);
    r.invLength = 0;
    if (r.length > 0) {
        // Rounded down until u = left / length can never pass 1 (nor the value its ends).
        const float length = float(r.length);
        float inv = 1.0f / length;
        while (length * inv > 1.0f) inv = std::nextafter(inv, 0.0f);
        r.invLength = inv;
    }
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
        case Kind::RotateAdd: origin = FromQuaternion(t()->rotation()); break;
        case Kind::Path: {
            const Vector3 p = (r.flags & LocalPath) ? t()->localPosition() : t()->position();
            r.points[0] = p;
            const size_t n = r.points.size();
            r.lengths.resize(n);
            // Through plain pointers and a running sum: the writes need not reload the lists.
            const Vector3* at = r.points.data();
            float* along = r.lengths.data();
            float sum = 0;
            along[0] = 0;
            for (size_t i = 1; i < n; ++i) {
                sum += Math::Distance(at[i - 1], at[i]);
                along[i] = sum;
            }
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
    Shape(r);
}

// Loops that restart run the same leg again, as set up by FirstLeg; a yoyo's way back swaps
// the ends, an incremental loop goes on from the end.
void TweenRunner::StartLoop(Record& r) {
    r.left = r.length;
    if (r.loopType == LoopType::Restart) {
        if (r.split) EnterLeg(r);
        return;
    }
    if (r.loopType == LoopType::Yoyo) {
        r.legEase = Eases::Mirror(r.legEase);
        if (r.kind == Kind::Path) {
            r.flags ^= Backward;
        } else if (r.kind == Kind::RotateAdd) {
            r.from = FromQuaternion(Math::Euler(Xyz(r.delta)) * ToQuaternion(r.from));
            r.delta = -r.delta;
            Shape(r);
        } else {
            // The way back is the leg's own curve backwards, made with it.
            r.from += r.delta;
            r.delta = -r.delta;
            r.way ^= 1;
            EnterLeg(r);
        }
        return;
    }
    if (r.kind == Kind::RotateAdd) {
        r.from = FromQuaternion(Math::Euler(Xyz(r.delta)) * ToQuaternion(r.from));
    } else {
        r.from += r.delta;
        const Lanes by = LanesOf(r.delta);
        for (auto& way : r.legs)
            for (Poly& p : way) p.c[0] += by;
    }
    EnterLeg(r);
}

// The general step's placement, given the eased share of the change made.
void TweenRunner::Apply(Record& r, float k) {
    Object* target = nullptr;
    if (HasTarget(r.kind) && r.kind < Kind::Interval) {
        target = Object::Resolve(r.target);
        if (!target) return;
    }
    const Vector4 v = r.from + r.delta * k;
    switch (r.kind) {
    case Kind::ValueFloat: r.onValue.f(v.x); break;
    case Kind::ValueVector: r.onValue.v(Xyz(v)); break;
    case Kind::PropFloat: r.access.f.set(target, v.x); break;
    case Kind::PropVector3: r.access.v3.set(target, Xyz(v)); break;
    case Kind::PropVector4: r.access.v4.set(target, v); break;
    case Kind::RotateAdd:
        static_cast<Transform*>(target)->SetRotation(Math::Euler(Xyz(r.delta) * k) * ToQuaternion(r.from));
        break;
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

