#pragma once
// The world's tweens: records in a pool, stepped once per frame in Phase::Tweens, in the order they
// were set playing. Records live in fixed chunks, so a record never moves while a callback runs.
// Each playing tween carries the step function chosen for its kind, callbacks, clock and links; the
// ease is not part of it: each leg keeps its curve as a polynomial in the share of time left, so the
// common step (inside a loop, no boundary) is one evaluation whatever the ease.

#include "platform/scene/World.h"
#include "platform/tween/Tween.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

class TweenRunner final : public WorldSystem {
public:
    explicit TweenRunner(World& world);
    ~TweenRunner() override;
    void Run(Phase phase) override;

    size_t ActiveCount() const { return live; }       // tweens that exist, sequences' children included
    size_t PlayingCount() const;                      // stepped each frame (top level)
    size_t Capacity() const { return chunks.size() * ChunkSize; }

    static TweenRunner* Of(World& world) {            // made on first use
        return &world == cachedWorld ? cachedRunner : OfSlow(world);
    }
    static TweenRunner* ById(uint32_t id) {
        return cachedRunner && cachedRunner->id == id ? cachedRunner : ByIdSlow(id);
    }

    // The record and its parts are the runner's own; they are public for its step functions.
    // Placement tweens are property tweens whose accessors are the transform's.
    enum class Kind : uint8_t {
        ValueFloat, ValueVector, PropFloat, PropVector3, PropVector4, RotateAdd,
        FastCount,                                    // kinds above have specialised steps
        Path = FastCount, Interval, Callback, Sequence,
    };

    enum Flag : uint16_t {
        Alive = 1 << 0,
        Stored = 1 << 1,
        RealTime = 1 << 2,
        Paused = 1 << 3,
        Captured = 1 << 4,   // origin and end read: once for the life of the tween
        Relative = 1 << 5,
        Begun = 1 << 6,      // delay over in this play
        Done = 1 << 7,       // after its last loop
        Backward = 1 << 8,   // a path on a yoyo's way back
        LocalPath = 1 << 9,
    };

    struct Record;
    using StepFn = void (*)(Record& r);

    union Accessors {
        struct { FloatGetter get; FloatSetter set; } f;
        struct { Vector3Getter get; Vector3Setter set; } v3;
        struct { Vector4Getter get; Vector4Setter set; } v4;
    };
    union ValueCallback {
        ValueCallback() : f() {}
        TweenFloatCallback f;
        TweenVectorCallback v;
    };
    struct SequenceItem {
        uint32_t slot;
        uint32_t generation;
        uint32_t step;                                // items of one step run in parallel
    };

    // Four lanes of floats (x, y, z, w), for the polynomial's coefficients.
    using Lanes = float __attribute__((vector_size(16)));
    // The value of a leg at u, the share of its time left: c[0] + u (c[1] + u (c[2] + u c[3])).
    struct Poly {
        Lanes c[4];
    };

    struct Record {
        // Read by every step; the value callback first (see InplaceFunction).
        ValueCallback onValue;
        Ticks left = 0;                               // of the current loop, or of the delay before it
        Ticks mark = 0;                               // left at the next change of piece; 0: none
        float invLength = 0;                          // 1 / length, rounded so that u never passes 1
        ObjectId target;
        ObjectId link;                                // SetLink
        ObjectId owner;                               // of the bound callbacks
        Accessors access{};
        Poly now;                                     // the piece of the leg being run
        TweenCallback onUpdate;
        // Read at boundaries and by control calls.
        // The leg's curve (legs[0]) and the same run backwards in time (legs[1], a yoyo's way
        // back); an in-out ease has a piece for each half ([0] up to the middle).
        Poly legs[2][2];
        uint8_t way = 0;                              // of legs
        bool split = false;                           // two pieces
        Ticks length = 0;                             // of one loop
        Vector4 delta{0};                             // change over this loop (RotateAdd: degrees)
        Vector4 from{0};                              // at the start of this loop (RotateAdd: the rotation)
        TweenCallback onStepComplete, onComplete;
        Vector4 origin{0};                            // start value captured on the first play
        Vector4 end{0};                               // end value of the first loop
        Vector4 goal{0};                              // as asked: an end value, or an offset if relative
        Ticks delayTicks = 0;
        float duration = 0, delay = 0;                // as asked, in seconds
        int32_t loops = 1, loopsDone = 0;             // loops < 0: endless
        uint32_t slot = 0, generation = 1;
        uint32_t serial = 0;                          // order of making
        uint32_t epoch = 0;                           // counts control calls, seen across callbacks
        uint32_t listPos = NotListed;                 // in the playing list
        uint32_t parent = 0;                          // sequence that owns it
        uint32_t nextFree = 0;
        Kind kind = Kind::Interval;
        Ease ease = Ease::OutQuad;
        Ease legEase = Ease::OutQuad;                 // of this loop (mirrored on a yoyo's way back)
        LoopType loopType = LoopType::Restart;
        uint16_t flags = 0;
        std::vector<Vector3> points;                  // path: start, then the waypoints
        std::vector<float> lengths;                   // path: distance from the start to each point
        std::vector<SequenceItem> items;              // sequence: its tweens, step by step
        uint32_t itemIndex = 0;                       // sequence: first item of the current step
    };
    static constexpr uint32_t NotListed = UINT32_MAX;

    // For the makers: a listed record of the kind, its settings at their defaults.
    Record& Make(Kind kind, ObjectId target, float duration, bool listed);
    Tween HandleOf(const Record& r) const { return Tween(id, r.slot, r.generation); }

private:
    friend class Tween;
    friend struct TweenAccess;
    static constexpr uint32_t ChunkShift = 8, ChunkSize = 1u << ChunkShift;
    struct Chunk { Record records[ChunkSize]; };
    struct Entry { StepFn fn; Record* record; };

    Record* Find(uint32_t slot, uint32_t generation) {
        if (slot == 0 || slot >= chunks.size() * ChunkSize) return nullptr;
        Record& r = At(slot);
        return r.generation == generation && (r.flags & Alive) ? &r : nullptr;
    }
    const Record* Find(uint32_t slot, uint32_t generation) const {
        return const_cast<TweenRunner*>(this)->Find(slot, generation);
    }
    Record& At(uint32_t slot) { return chunks[slot >> ChunkShift]->records[slot & (ChunkSize - 1)]; }
    float DurationOf(const Record& r) const;
    static std::vector<std::pair<uint32_t, TweenRunner*>>& Registry() { return registry; }
    static TweenRunner* OfSlow(World& world);
    static TweenRunner* ByIdSlow(uint32_t id);
    [[gnu::cold, gnu::noinline]] void Grow();          // another chunk of free records
    [[gnu::noinline]] void Push(std::vector<Entry>& list, Record& r);   // a list at its capacity
    void Free(Record& r);
    bool Bind(Record& r, Object* owner);               // the owner of a bound callback; false: refused

    // The playing list.
    void List(Record& r);
    void Unlist(Record& r);
    void Reselect(Record& r);                          // after a change of state, ease or callbacks
    Entry& EntryOf(const Record& r);
    StepFn Select(const Record& r) const;
    void Compact();

    // The general step; returns the ticks left over once the tween has ended, or -1.
    void TopLevelStep(Record& r, Ticks dt);
    Ticks Advance(Record& r, Ticks dt);
    Ticks AdvanceSequence(Record& r, Ticks dt);
    bool Begin(Record& r);                             // after the delay; reads start values once
    void Apply(Record& r, float eased);
    bool TargetsAlive(const Record& r) const;
    void FirstLeg(Record& r);
    void StartLoop(Record& r);                         // after a loop's end, before the next
    static void Shape(Record& r);                      // the leg's polynomials from its ends and ease
    static void EnterLeg(Record& r);                   // its first piece, at its start
    static const Poly& Current(Record& r);             // the piece for where the leg is
    void ResetToStart(Record& r);                      // for Restart and Rewind
    void ResetChildren(Record& r);
    void Finish(Record& r);                            // to the end value, with OnComplete
    void End(Record& r);                               // after its last loop: kept or freed
    void Stop(Record& r);                              // quietly, once a target or owner is gone

    template <Kind K, bool Update, bool Real, bool Linked> static void FastStep(Record& r);
    template <Kind K, bool Update, bool Real, bool Linked>
    [[gnu::noinline]] void Boundary(Record& r);        // a loop's end
    template <Kind K, bool Update, bool Real, bool Linked>
    [[gnu::noinline]] static void Middle(Record& r);   // an in-out leg's middle
    template <size_t I> static constexpr StepFn FastAt();
    template <size_t... I> static constexpr auto FastTable(std::index_sequence<I...>);
    static void SlowStep(Record& r);
    static void HoleStep(Record&) {}

    static inline std::vector<std::pair<uint32_t, TweenRunner*>> registry;   // live runners by id
    static inline World* cachedWorld = nullptr;        // of the last Of: tweens are made in bursts
    static inline TweenRunner* cachedRunner = nullptr;

    // The point lists of finished paths, handed to the next path made: a record that never ran a
    // path has none, and which record a new tween gets depends on the order tweens ended.
    struct PathLists {
        std::vector<Vector3> points;
        std::vector<float> lengths;
    };
    void KeepPathLists(Record& r);
    void TakePathLists(Record& r, size_t count);   // room for count points, empty

    World& world;
    uint32_t id = 0;
    std::vector<std::unique_ptr<Chunk>> chunks;
    std::vector<PathLists> spareLists;
    std::vector<Entry> playing;                        // in the order tweens were set playing
    std::vector<Entry> incoming;                       // set playing during the walk
    uint32_t freeList = 0;
    uint32_t serial = 0;
    size_t live = 0;
    size_t holes = 0;
    bool running = false;
};

// Inline: every tween is made here, and most in bursts. A free record holds the defaults already
// (Free puts them back), so making one sets only what the maker gives.
[[gnu::always_inline]] inline TweenRunner::Record& TweenRunner::Make(Kind kind, ObjectId target, float duration,
                                                                     bool listed) {
    if (freeList == 0) [[unlikely]] Grow();
    Record& r = At(freeList);
    freeList = r.nextFree;
    ++live;
    r.duration = duration > 0 ? duration : 0;   // NaN too: none
    r.target = target;
    r.kind = kind;
    r.flags = Alive;
    r.serial = ++serial;
    if (listed) {
        // Not begun: the general step, whatever its kind. The walk holds pointers into playing.
        std::vector<Entry>& list = running ? incoming : playing;
        r.listPos = uint32_t(running ? playing.size() + incoming.size() : playing.size());
        if (list.size() == list.capacity()) [[unlikely]] Push(list, r);
        else list.push_back({&SlowStep, &r});
    }
    return r;
}
