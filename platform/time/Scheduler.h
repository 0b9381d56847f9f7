#pragma once
// Delayed calls and waiting routines, in game time or real time. Waits are kept in one queue
// per clock ordered by due tick, then by the order they were made, so order is exact; a wait
// made while due waits run is left for the next frame.
// A delayed call names its target by id and dies with it; a routine dies with its owner.

#include "platform/base/Object.h"
#include "platform/time/Clock.h"
#include "platform/time/Routine.h"
#include "platform/time/TimerWheel.h"

#include <cassert>
#include <cstring>
#include <vector>

class Log;

// A member function pointer kept as plain bytes, so a delayed call stores no heap object.
struct MethodBits {
    alignas(8) unsigned char bytes[16]{};
    bool operator==(const MethodBits&) const = default;

    template <class T>
    static MethodBits Of(void (T::*method)()) {
        static_assert(sizeof(method) <= sizeof(bytes));
        MethodBits bits;
        std::memcpy(bits.bytes, &method, sizeof method);
        return bits;
    }
    template <class T>
    void (T::*As() const)() {
        void (T::*method)();
        std::memcpy(&method, bytes, sizeof method);
        return method;
    }
};

using CallThunk = void (*)(Object* target, const MethodBits& method);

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
    void Call(ObjectId target, float seconds, bool realTime, CallThunk thunk, const MethodBits& method);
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
    using Entry = TimerWheel::Entry;
    struct CallRecord {
        ObjectId target;
        CallThunk thunk = nullptr;   // none while the record is free
        MethodBits method;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
    };
    struct RoutineSlot {
        Routine::Handle handle;
        RoutineOwner* owner = nullptr;
        uint32_t generation = 1;
        uint32_t prev = 0, next = 0;   // the owner's list, ended by slot 0; next doubles as the free list
        uint8_t state = 0;             // Running, StopRequested; 0 in every slot not on the stack
    };
    enum : uint8_t { Running = 1, StopRequested = 2 };
    static_assert(sizeof(RoutineSlot) == 32);
    struct FrameWait {
        uint32_t slot;
        uint32_t generation;
    };

    void Drain(TimerWheel& waits, Ticks now);
    void Fire(uint32_t index, uint32_t generation);  // a delayed call
    void Resume(uint32_t slot);
    void AfterResume(uint32_t slot);       // a routine that failed, ended or was stopped
    void Finish(uint32_t slot);
    // The wait a routine noted at its suspension, placed.
    void WaitTicks(uint32_t slot, float seconds, bool realTime);
    void WaitOther(uint32_t slot, uint8_t wait);   // OnNextFrame, AtEndOfFrame, Ended or none
    bool Valid(uint32_t slot, uint32_t generation) const;
    uint32_t AllocSlot();
    uint32_t NewSlot();                    // the free list is empty
    uint32_t AllocCall();
    uint32_t NewCall();                    // the free list is empty
    void FreeCall(uint32_t index);

    Clock& clock;
    Log& log;
    TimerWheel gameWaits, realWaits;
    std::vector<CallRecord> calls{1};
    std::vector<RoutineSlot> slots{1};              // slot 0 is no routine's: the end of every owner's list
    std::vector<FrameWait> nextFrame[2];           // by frame parity
    std::vector<FrameWait> endOfFrame, endOfFrameRunning, frameRunning;
    uint32_t freeCalls = 0, freeSlots = 0;
    uint32_t seq = 0;
};

// The hot paths, inline: a delayed call made, a routine started, a timed wait made by a routine.

[[gnu::always_inline]] inline uint32_t Scheduler::AllocCall() {
    const uint32_t index = freeCalls;
    if (index == 0) [[unlikely]] return NewCall();
    freeCalls = calls[index].nextFree;
    return index;
}

[[gnu::always_inline]] inline void Scheduler::Call(ObjectId target, float seconds, bool realTime, CallThunk thunk,
                                                   const MethodBits& method) {
    const uint32_t index = AllocCall();
    CallRecord& c = calls[index];
    c.target = target;
    c.thunk = thunk;
    c.method = method;
    const Ticks now = realTime ? clock.RealTicks() : clock.GameTicks();
    (realTime ? realWaits : gameWaits)
        .Insert({now + DelayTicks(seconds), seq++, index, c.generation, true});
}

[[gnu::always_inline]] inline uint32_t Scheduler::AllocSlot() {
    const uint32_t index = freeSlots;
    if (index == 0) [[unlikely]] return NewSlot();
    freeSlots = slots[index].next;
    return index;
}

[[gnu::always_inline]] inline void Scheduler::Resume(uint32_t index) {
    const Routine::Handle handle = slots[index].handle;
    slots[index].state = Running;
    handle.resume();
    RoutineSlot& s = slots[index];  // the vector may have grown during the resume
    const uint8_t state = std::exchange(s.state, 0);
    if (state != Running) [[unlikely]] return AfterResume(index);   // stopped while it ran
    // The wait it stopped at, in the order it was asked: nothing else ran since. An ended routine
    // (a failed one too: its exception ends it at the final suspend) noted that instead.
    Routine::promise_type& p = handle.promise();
    const uint8_t wait = std::exchange(p.wait, Routine::promise_type::NoWait);
    if (wait & Routine::promise_type::Timed) [[likely]]
        WaitTicks(index, p.waitSeconds, wait == Routine::promise_type::Real);
    else
        WaitOther(index, wait);
}

[[gnu::always_inline]] inline RoutineHandle Scheduler::Start(RoutineOwner& owner, Routine&& routine) {
    const uint32_t index = AllocSlot();
    RoutineSlot& s = slots[index];
    s.handle = routine.Release();
    s.owner = &owner;
    s.prev = 0;
    s.next = owner.firstRoutine;
    slots[owner.firstRoutine].prev = index;   // slot 0's, when the list was empty: never read
    owner.firstRoutine = index;
    const RoutineHandle handle{index, s.generation};
    Resume(index);  // runs up to its first wait
    return handle;
}

[[gnu::always_inline]] inline void Scheduler::WaitTicks(uint32_t slot, float seconds, bool realTime) {
    const Ticks now = realTime ? clock.RealTicks() : clock.GameTicks();
    (realTime ? realWaits : gameWaits)
        .Insert({now + DelayTicks(seconds), seq++, slot, slots[slot].generation, false});
}

