#include "platform/time/Scheduler.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <cassert>

Scheduler::Scheduler(Clock& c, Log& l) : clock(c), log(l) {}

Scheduler::~Scheduler() {
    for (uint32_t i = 1; i < slots.size(); ++i)
        if (slots[i].handle) slots[i].handle.destroy();
}

// ---- delayed calls

uint32_t Scheduler::AllocCall() {
    uint32_t index = freeCalls;
    if (index) {
        freeCalls = calls[index].nextFree;
    } else {
        index = uint32_t(calls.size());
        calls.emplace_back();
    }
    calls[index].live = true;
    return index;
}

void Scheduler::FreeCall(uint32_t index) {
    CallRecord& c = calls[index];
    c.live = false;
    ++c.generation;
    c.nextFree = freeCalls;
    freeCalls = index;
}

void Scheduler::Call(ObjectId target, float seconds, bool realTime, CallThunk thunk, const MethodBits& method) {
    const uint32_t index = AllocCall();
    CallRecord& c = calls[index];
    c.target = target;
    c.thunk = thunk;
    c.method = method;
    const Ticks now = realTime ? clock.RealTicks() : clock.GameTicks();
    (realTime ? realWaits : gameWaits)
        .Insert({now + std::max<Ticks>(0, SecondsToTicks(seconds)), seq++, index, c.generation, true});
}

void Scheduler::Cancel(ObjectId target, const MethodBits* method) {
    for (uint32_t i = 1; i < calls.size(); ++i) {
        const CallRecord& c = calls[i];
        if (c.live && c.target == target && (!method || c.method == *method)) FreeCall(i);
    }
}

bool Scheduler::IsPending(ObjectId target, const MethodBits* method) const {
    for (uint32_t i = 1; i < calls.size(); ++i) {
        const CallRecord& c = calls[i];
        if (c.live && c.target == target && (!method || c.method == *method)) return true;
    }
    return false;
}

// ---- routines

uint32_t Scheduler::AllocSlot() {
    uint32_t index = freeSlots;
    if (index) {
        freeSlots = slots[index].next;
    } else {
        index = uint32_t(slots.size());
        slots.emplace_back();
    }
    return index;
}

bool Scheduler::Valid(uint32_t slot, uint32_t generation) const {
    return slot < slots.size() && slots[slot].generation == generation && slots[slot].handle;
}

RoutineHandle Scheduler::Start(RoutineOwner& owner, Routine routine) {
    const uint32_t index = AllocSlot();
    RoutineSlot& s = slots[index];
    s.handle = routine.Release();
    s.handle.promise().scheduler = this;
    s.handle.promise().slot = index;
    s.owner = &owner;
    s.prev = 0;
    s.next = owner.firstRoutine;
    if (owner.firstRoutine) slots[owner.firstRoutine].prev = index;
    owner.firstRoutine = index;
    s.running = false;
    s.stopRequested = false;
    ++liveRoutines;
    const RoutineHandle handle{index, s.generation};
    Resume(index);  // runs up to its first wait
    return handle;
}

void Scheduler::Resume(uint32_t index) {
    slots[index].running = true;
    slots[index].handle.resume();
    RoutineSlot& s = slots[index];  // the vector may have grown during the resume
    s.running = false;
    if (s.handle.promise().failed) log.Error("a routine stopped on an exception");
    if (s.handle.done() || s.stopRequested) Finish(index);
}

// Destroys the frame and unlinks the slot; its pending waits go stale by generation.
void Scheduler::Finish(uint32_t index) {
    RoutineSlot& s = slots[index];
    Routine::Handle handle = std::exchange(s.handle, {});
    if (s.prev) slots[s.prev].next = s.next;
    else if (s.owner) s.owner->firstRoutine = s.next;
    if (s.next) slots[s.next].prev = s.prev;
    s.owner = nullptr;
    ++s.generation;
    s.next = freeSlots;
    freeSlots = index;
    --liveRoutines;
    handle.destroy();  // may run destructors that start or stop other routines
}

void Scheduler::Stop(RoutineHandle handle) {
    if (!Valid(handle.index, handle.generation)) return;
    RoutineSlot& s = slots[handle.index];
    if (s.running) s.stopRequested = true;  // it is on the stack: finish once it suspends
    else Finish(handle.index);
}

void Scheduler::StopAll(RoutineOwner& owner) {
    uint32_t index = owner.firstRoutine;
    while (index) {
        const uint32_t next = slots[index].next;
        Stop({index, slots[index].generation});
        index = next;
    }
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    return Valid(handle.index, handle.generation) && !slots[handle.index].stopRequested;
}

// ---- waits

void Scheduler::WaitTicks(uint32_t slot, float seconds, bool realTime) {
    const Ticks now = realTime ? clock.RealTicks() : clock.GameTicks();
    (realTime ? realWaits : gameWaits)
        .Insert({now + std::max<Ticks>(0, SecondsToTicks(seconds)), seq++, slot, slots[slot].generation, false});
}

void Scheduler::WaitNextFrame(uint32_t slot) {
    nextFrame[(clock.frameCount() + 1) & 1].push_back({slot, slots[slot].generation});
}

void Scheduler::WaitEndOfFrame(uint32_t slot) { endOfFrame.push_back({slot, slots[slot].generation}); }

// ---- frame phases

void Scheduler::RunFrame() {
    std::vector<FrameWait>& due = nextFrame[clock.frameCount() & 1];
    frameRunning.swap(due);
    for (const FrameWait& w : frameRunning)
        if (Valid(w.slot, w.generation)) Resume(w.slot);
    frameRunning.clear();
    Drain(gameWaits, clock.GameTicks());
    Drain(realWaits, clock.RealTicks());
}

void Scheduler::RunEndOfFrame() {
    endOfFrameRunning.swap(endOfFrame);
    for (const FrameWait& w : endOfFrameRunning)
        if (Valid(w.slot, w.generation)) Resume(w.slot);
    endOfFrameRunning.clear();
}

// Waits made while these run are not among them: they wait for the next frame.
void Scheduler::Drain(TimerWheel& waits, Ticks now) {
    waits.TakeDue(now);
    Entry entry;
    while (waits.NextDue(entry)) {
        if (entry.isCall) Fire(entry);
        else if (Valid(entry.index, entry.generation)) Resume(entry.index);
    }
}

void Scheduler::Fire(const Entry& entry) {
    CallRecord& c = calls[entry.index];
    if (!c.live || c.generation != entry.generation) return;  // cancelled
    const ObjectId target = c.target;
    const CallThunk thunk = c.thunk;
    const MethodBits method = c.method;
    FreeCall(entry.index);
    if (Object* object = Object::Resolve(target)) thunk(object, method);
}

// ---- awaitables

namespace {
Scheduler& SchedulerOf(Routine::Handle h) {
    assert(h.promise().scheduler && "a routine must be started with StartCoroutine");
    return *h.promise().scheduler;
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    SchedulerOf(h).WaitTicks(h.promise().slot, seconds, false);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    SchedulerOf(h).WaitTicks(h.promise().slot, seconds, true);
}
void NextFrame::await_suspend(Routine::Handle h) const { SchedulerOf(h).WaitNextFrame(h.promise().slot); }
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { SchedulerOf(h).WaitEndOfFrame(h.promise().slot); }
