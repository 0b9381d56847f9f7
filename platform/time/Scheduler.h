#pragma once
// Delayed calls and waiting routines, in game time or real time. Waits are kept in one queue
// per clock ordered by due tick, then by the order they were made, so order is exact; a wait
// made while due waits run is left for the next frame.
// A delayed call names its target by id and dies with it; a routine dies with its owner.

#include "platform/base/BoundCall.h"
#include "platform/base/Compat.h"
#include "platform/base/Object.h"
#include "platform/time/Clock.h"
#include "platform/time/Routine.h"
#include "platform/time/TimerWheel.h"

#include <bit>
#include <cassert>
#include <vector>

class Log;

// Held by whatever owns routines (a component): the head of its list of routines.
struct RoutineOwner {
    uint32_t firstRoutine = 0;
};

class Scheduler {
public:
    Scheduler(Clock& clock, Log& log);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Delayed calls.
    void Call(const BoundCall<>& call, float seconds, bool realTime);   // an owned call: a method of its target
    void Cancel(ObjectId target, const MethodBits* method);  // nullptr: every call on target
    bool IsPending(ObjectId target, const MethodBits* method) const;

    // Routines.
    RoutineHandle Start(RoutineOwner& owner, Routine&& routine);
    void Stop(RoutineHandle handle);
    void StopAll(RoutineOwner& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RoutineCount() const;

    // Frame phases, driven by the world.
    void RunFrame();       // after the updates: next-frame waits, then due calls and timed waits
    void RunEndOfFrame();  // end-of-frame waits

private:
    // A delayed call or a routine, and its timed wait: the record is the wheel's node, so
    // making a wait copies nothing. A record stays in a wheel until that hands it out; one
    // cancelled or stopped meanwhile is stale until then, and freed when it comes out.
    // The kinds and states are not character types, so that their stores alias nothing.
    enum Kind : uint8_t { FreeKind, CallKind, RoutineKind, StaleKind };
    struct RoutinePart {
        Routine::Handle handle;
        RoutineOwner* owner;
    };
    struct Record {
        Ticks due = 0;                 // the wheel's: when, order made, next in its list
        uint32_t seq = 0;
        uint32_t next = 0;             // doubles as the free list
        uint32_t generation = 1;       // a routine's: moves on when it finishes
        uint32_t prev = 0, after = 0;  // a routine's owner's list, ended by record 0; the head's prev unused
        Kind kind = FreeKind;
        union {
            RoutinePart routine;
            BoundCall<> call;
        };
        Record() : routine{} {}
    };
    static_assert(sizeof(Record) == 64);
    using Wheel = TimerWheel<Record>;
    struct FrameWait {
        uint32_t slot;
        uint32_t generation;
    };

    void Drain(Wheel& waits, Ticks now);
    void Fire(uint32_t index);             // a delayed call
    void Resume(uint32_t index, Routine::Handle handle);
    void Run(uint32_t index, Routine::Handle handle);   // its note Running: new, or being resumed
    void AfterResume(uint32_t index);      // a routine that failed, ended or was stopped
    void Finish(uint32_t index);
    // The wait a routine noted at its suspension, placed.
    void WaitTicks(uint32_t index, float seconds, bool realTime);
    void WaitOther(uint32_t index, Routine::promise_type& promise);   // all but a game-time wait not stopped
    bool Valid(uint32_t index, uint32_t generation) const;
    uint32_t AllocRecord();
    uint32_t NewRecords();                 // the free list is empty
    void FreeRecord(uint32_t index);

    Clock& clock;
    Log& log;
    std::vector<Record> records{1};        // record 0 is nothing's: the end of every owner's list
    Wheel gameWaits, realWaits;            // of the records, from the first one made
    std::vector<FrameWait> nextFrame[2];   // by frame parity
    std::vector<FrameWait> endOfFrame, endOfFrameRunning, frameRunning;
    uint32_t freeRecords = 0;
    uint32_t seq = 0;
};

// The hot paths, inline: a delayed call made, a routine started, a timed wait made by a routine.

[[gnu::always_inline]] inline uint32_t Scheduler::AllocRecord() {
    const uint32_t index = freeRecords;
    if (index == 0) [[unlikely]] return NewRecords();
    freeRecords = records[index].next;
    return index;
}

[[gnu::always_inline]] inline void Scheduler::Call(const BoundCall<>& call, float seconds, bool realTime) {
    const uint32_t index = AllocRecord();
    Record* all = records.data();
    Record& c = all[index];
    c.kind = CallKind;
    c.call = call;
    c.due = (realTime ? clock.RealTicks() : clock.GameTicks()) + DelayTicks(seconds);
    c.seq = seq++;
    (realTime ? realWaits : gameWaits).Insert(all, index, c.due);
}

// The wait it stopped at, in the order it was asked: nothing else ran since. An ended routine
// (a failed one too: its exception ends it at the final suspend) noted that instead. The note and
// the stop request are read as one word, so a game-time wait not stopped meanwhile is one test.
[[gnu::always_inline]] inline void Scheduler::Run(uint32_t index, Routine::Handle handle) {
    using P = Routine::promise_type;
    static constexpr uint32_t GameWait = std::bit_cast<uint32_t>(P::Note{P::Game, false, 0});
    P& p = handle.promise();
    handle.resume();
    const uint32_t note = std::bit_cast<uint32_t>(p.note);
    if (note == GameWait) [[likely]] WaitTicks(index, p.waitSeconds, false);
    else WaitOther(index, p);
}

[[gnu::always_inline]] inline void Scheduler::Resume(uint32_t index, Routine::Handle handle) {
    handle.promise().note.wait = Routine::promise_type::Running;
    Run(index, handle);
}

[[gnu::always_inline]] inline RoutineHandle Scheduler::Start(RoutineOwner& owner, Routine&& routine) {
    const uint32_t index = AllocRecord();
    Record* all = records.data();   // once: the stores below are of pointers, which could alias it
    Record& r = all[index];
    r.kind = RoutineKind;
    const Routine::Handle frame = routine.Release();
    r.routine = {frame, &owner};
    r.after = owner.firstRoutine;
    all[owner.firstRoutine].prev = index;   // record 0's, when the list was empty: never read
    owner.firstRoutine = index;
    const RoutineHandle handle{index, r.generation};
    Run(index, frame);  // up to its first wait
    return handle;
}

[[gnu::always_inline]] inline void Scheduler::WaitTicks(uint32_t index, float seconds, bool realTime) {
    Record* all = records.data();
    Record& r = all[index];
    r.due = (realTime ? clock.RealTicks() : clock.GameTicks()) + DelayTicks(seconds);
    r.seq = seq++;
    (realTime ? realWaits : gameWaits).Insert(all, index, r.due);
}
