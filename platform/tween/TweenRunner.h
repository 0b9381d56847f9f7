#pragma once
// The world's tweens: records in a pool, stepped once per frame in Phase::Tweens, in the order they
// were set playing. Records live in fixed chunks, so a record never moves while a callback runs.
// Each playing tween carries the step function chosen for its kind, ease and callbacks, so the
// common step (inside a loop, no boundary) runs without a branch on any of them.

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
    enum class Kind : uint8_t {
        ValueFloat, ValueVector, PropFloat, PropVector3, PropVector4,
        Move, MoveLocal, MoveAxis, MoveLocalAxis, Scale, RotateEuler, RotateAdd,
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

    struct Record {
        // Read by every step; the value callback first (see InplaceFunction).
        ValueCallback onValue;
        Ticks left = 0;                               // of the current loop, or of the delay before it
        Ticks length = 0;                             // of one loop
        float invLength = 0;                          // 1 / length
        Vector4 to{0};                                // at the end of this loop (from + delta)
        Vector4 back{0};                              // -delta
        ObjectId target;
        ObjectId link;
        Accessors access{};
        TweenCallback onUpdate;
        Vector4 delta{0};                             // change over this loop (RotateAdd: degrees)
        Vector4 from{0};                              // at the start of this loop (RotateAdd: the rotation)
        // Read at boundaries and by control calls.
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
        uint8_t axis = 0;
        uint16_t flags = 0;
        std::vector<Vector3> points;                  // path: start, then the waypoints
        std::vector<float> lengths;                   // path: distance from the start to each point
        std::vector<SequenceItem> items;              // sequence: its tweens, step by step
        uint32_t itemIndex = 0;                       // sequence: first item of the current step
    };
    static constexpr uint32_t NotListed = UINT32_MAX;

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
    Record& Make(Kind kind, ObjectId target, float duration, bool listed);
    float DurationOf(const Record& r) const;
    static std::vector<std::pair<uint32_t, TweenRunner*>>& Registry() { return registry; }
    static TweenRunner* OfSlow(World& world);
    static TweenRunner* ByIdSlow(uint32_t id);
    void Grow();                                       // another chunk of free records
    Tween HandleOf(const Record& r) const { return Tween(id, r.slot, r.generation); }
    void Free(Record& r);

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
    void ResetToStart(Record& r);                      // for Restart and Rewind
    void ResetChildren(Record& r);
    void Finish(Record& r);                            // to the end value, with OnComplete
    void End(Record& r);                               // after its last loop: kept or freed
    void Stop(Record& r);                              // quietly, once a target is gone

    template <Kind K, Ease E, bool Update, bool Real> static void FastStep(Record& r);
    template <Kind K, Ease E, bool Update, bool Real> void LoopOver(Record& r, Ticks dt);
    template <size_t I> static constexpr StepFn FastAt();
    template <size_t... I> static constexpr auto FastTable(std::index_sequence<I...>);
    static void SlowStep(Record& r);
    static void HoleStep(Record&) {}

    static inline std::vector<std::pair<uint32_t, TweenRunner*>> registry;   // live runners by id
    static inline World* cachedWorld = nullptr;        // of the last Of: tweens are made in bursts
    static inline TweenRunner* cachedRunner = nullptr;

    World& world;
    uint32_t id = 0;
    std::vector<std::unique_ptr<Chunk>> chunks;
    std::vector<Entry> playing;                        // in the order tweens were set playing
    std::vector<Entry> incoming;                       // set playing during the walk
    uint32_t freeList = 0;
    uint32_t serial = 0;
    size_t live = 0;
    size_t holes = 0;
    bool running = false;
};

// Inline: every tween is made here, and most in bursts.
[[gnu::always_inline]] inline TweenRunner::Record& TweenRunner::Make(Kind kind, ObjectId target, float duration,
                                                                     bool listed) {
    if (freeList == 0) [[unlikely]] Grow();
    Record& r = At(freeList);
    freeList = r.nextFree;
    ++live;
    r.left = 0;
    r.duration = std::max(duration, 0.0f);   // in ticks when it begins
    r.delay = 0;
    r.delayTicks = 0;
    r.target = target;
    r.link = {};
    r.kind = kind;
    r.ease = Ease::OutQuad;
    r.loopType = LoopType::Restart;
    r.loops = 1;
    r.flags = Alive;
    r.parent = 0;
    r.onUpdate.Reset();
    r.onStepComplete.Reset();
    r.onComplete.Reset();
    r.serial = ++serial;
    if (listed) {
        // Not begun: the general step, whatever its kind. The walk holds pointers into playing.
        if (running) {
            r.listPos = uint32_t(playing.size() + incoming.size());
            incoming.push_back({&SlowStep, &r});
        } else {
            r.listPos = uint32_t(playing.size());
            playing.push_back({&SlowStep, &r});
        }
    }
    return r;
}
