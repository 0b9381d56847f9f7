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

// Grown in blocks, so the made call takes its record from the free list.
uint32_t Scheduler::NewCall() {
    const uint32_t first = uint32_t(calls.size());
    const uint32_t grow = std::max<uint32_t>(16, first / 2);
    calls.resize(first + grow);
    for (uint32_t i = first + grow - 1; i > first; --i) {
        calls[i].nextFree = freeCalls;
        freeCalls = i;
    }
    return first;
}

void Scheduler::FreeCall(uint32_t index) {
    CallRecord& c = calls[index];
    c.thunk = nullptr;   // not pending
    ++c.generation;
    c.nextFree = freeCalls;
    freeCalls = index;
}

void Scheduler::Cancel(ObjectId target, const MethodBits* method) {
    for (uint32_t i = 1; i < calls.size(); ++i) {
        const CallRecord& c = calls[i];
        if (c.thunk && c.target == target && (!method || c.method == *method)) FreeCall(i);
    }
}

bool Scheduler::IsPending(ObjectId target, const MethodBits* method) const {
    for (uint32_t i = 1; i < calls.size(); ++i) {
        const CallRecord& c = calls[i];
        if (c.thunk && c.target == target && (!method || c.method == *method)) return true;
    }
    return false;
}

// ---- routines

// Grown in blocks, as the call records are.
uint32_t Scheduler::NewSlot() {
    const uint32_t first = uint32_t(slots.size());
    const uint32_t grow = std::max<uint32_t>(16, first / 2);
    slots.resize(first + grow);
    for (uint32_t i = first + grow - 1; i > first; --i) {
        slots[i].next = freeSlots;
        freeSlots = i;
    }
    return first;
}

bool Scheduler::Valid(uint32_t slot, uint32_t generation) const {
    return slot < slots.size() && slots[slot].generation == generation && slots[slot].handle;
}

void Scheduler::AfterResume(uint32_t index) {
    if (slots[index].handle.promise().failed) log.Error("a routine stopped on an exception");
    Finish(index);
}

// Destroys the frame and unlinks the slot; its pending waits go stale by generation.
void Scheduler::Finish(uint32_t index) {
    RoutineSlot& s = slots[index];
    Routine::Handle handle = std::exchange(s.handle, {});
    if (s.prev) slots[s.prev].next = s.next;
    else if (s.owner) s.owner->firstRoutine = s.next;
    slots[s.next].prev = s.prev;
    s.owner = nullptr;
    ++s.generation;
    s.next = freeSlots;
    freeSlots = index;
    handle.destroy();  // may run destructors that start or stop other routines
}

void Scheduler::Stop(RoutineHandle handle) {
    if (!Valid(handle.index, handle.generation)) return;
    RoutineSlot& s = slots[handle.index];
    if (s.state) s.state |= StopRequested;  // it is on the stack: finish once it suspends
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

size_t Scheduler::RoutineCount() const {
    return size_t(std::count_if(slots.begin() + 1, slots.end(), [](const RoutineSlot& s) { return bool(s.handle); }));
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    return Valid(handle.index, handle.generation) && !(slots[handle.index].state & StopRequested);
}

// ---- waits

void Scheduler::WaitOther(uint32_t slot, uint8_t wait) {
    if (wait == Routine::promise_type::Ended) return AfterResume(slot);
    if (wait == Routine::promise_type::NoWait) return;   // an awaitable of its own, placed by nothing here
    std::vector<FrameWait>& list =
        wait == Routine::promise_type::OnNextFrame ? nextFrame[(clock.frameCount() + 1) & 1] : endOfFrame;
    list.push_back({slot, slots[slot].generation});
}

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

[[gnu::always_inline]] inline void Scheduler::Fire(uint32_t index, uint32_t generation) {
    CallRecord& c = calls[index];
    if (c.generation != generation) return;  // cancelled: freeing moves the generation on
    const ObjectId target = c.target;
    const CallThunk thunk = c.thunk;
    const MethodBits method = c.method;
    FreeCall(index);
    if (Object* object = Object::Resolve(target)) thunk(object, method);
}

// Waits made while these run are not among them: they wait for the next frame.
void Scheduler::Drain(TimerWheel& waits, Ticks now) {
    waits.TakeDue(now);
    uint32_t index, generation;
    bool isCall;
    while (waits.NextDue(index, generation, isCall)) {
        // A wait names a slot that exists (slots never shrink), and finishing a routine moves
        // its slot's generation on: the generation alone tells a live wait.
        if (isCall) Fire(index, generation);
        else if (slots[index].generation == generation) Resume(index);
    }
}
