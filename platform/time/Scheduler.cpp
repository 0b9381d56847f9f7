#include "platform/time/Scheduler.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <cassert>

Scheduler::Scheduler(Clock& c, Log& l) : clock(c), log(l) {}

Scheduler::~Scheduler() {
    for (uint32_t i = 1; i < records.size(); ++i)
        if (records[i].kind == RoutineKind) records[i].routine.handle.destroy();
}

// ---- records

// Grown in blocks, so the record made next comes from the free list.
uint32_t Scheduler::NewRecords() {
    const uint32_t first = uint32_t(records.size());
    const uint32_t grow = std::max<uint32_t>(16, first / 2);
    records.resize(first + grow);
    for (uint32_t i = first + grow - 1; i > first; --i) {
        records[i].next = freeRecords;
        freeRecords = i;
    }
    gameWaits.Rebase(records.data());
    realWaits.Rebase(records.data());
    return first;
}

void Scheduler::FreeRecord(uint32_t index) {
    Record& r = records[index];
    r.kind = FreeKind;
    r.inWheel = false;
    r.next = freeRecords;
    freeRecords = index;
}

// ---- delayed calls

// A cancelled call stays in its wheel, stale, until the wheel hands it out.
void Scheduler::Cancel(ObjectId target, const MethodBits* method) {
    for (Record& c : records)
        if (c.kind == CallKind && c.call.target == target && (!method || c.call.method == *method)) c.kind = StaleKind;
}

bool Scheduler::IsPending(ObjectId target, const MethodBits* method) const {
    for (const Record& c : records)
        if (c.kind == CallKind && c.call.target == target && (!method || c.call.method == *method)) return true;
    return false;
}

// ---- routines

bool Scheduler::Valid(uint32_t index, uint32_t generation) const {
    return index < records.size() && records[index].generation == generation && records[index].kind == RoutineKind;
}

void Scheduler::AfterResume(uint32_t index) {
    if (records[index].routine.handle.promise().failed) log.Error("a routine stopped on an exception");
    Finish(index);
}

// Destroys the frame and unlinks the record; its waits go stale by generation, and a timed one
// keeps the record until its wheel hands it out.
void Scheduler::Finish(uint32_t index) {
    Record& r = records[index];
    const RoutinePart routine = std::exchange(r.routine, {});
    if (r.prev) records[r.prev].after = r.after;
    else if (routine.owner) routine.owner->firstRoutine = r.after;
    records[r.after].prev = r.prev;
    ++r.generation;
    if (r.inWheel) r.kind = StaleKind;
    else FreeRecord(index);
    routine.handle.destroy();  // may run destructors that start or stop other routines
}

void Scheduler::Stop(RoutineHandle handle) {
    if (!Valid(handle.index, handle.generation)) return;
    Record& r = records[handle.index];
    if (r.state != Idle) r.state = StopRequested;  // it is on the stack: finish once it suspends
    else Finish(handle.index);
}

void Scheduler::StopAll(RoutineOwner& owner) {
    uint32_t index = owner.firstRoutine;
    while (index) {
        const uint32_t after = records[index].after;
        Stop({index, records[index].generation});
        index = after;
    }
}

size_t Scheduler::RoutineCount() const {
    return size_t(std::count_if(records.begin(), records.end(), [](const Record& r) { return r.kind == RoutineKind; }));
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    return Valid(handle.index, handle.generation) && records[handle.index].state != StopRequested;
}

// ---- waits

void Scheduler::WaitOther(uint32_t index, Routine::promise_type::Wait wait) {
    if (wait == Routine::promise_type::Ended) return AfterResume(index);
    if (wait == Routine::promise_type::NoWait) return;   // an awaitable of its own, placed by nothing here
    std::vector<FrameWait>& list =
        wait == Routine::promise_type::OnNextFrame ? nextFrame[(clock.frameCount() + 1) & 1] : endOfFrame;
    list.push_back({index, records[index].generation});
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

[[gnu::always_inline]] inline void Scheduler::Fire(uint32_t index) {
    const CallPart call = records[index].call;
    FreeRecord(index);   // so that a call that posts itself again takes its own record
    if (Object* object = Object::Resolve(call.target)) call.thunk(object, call.method);
}

// Waits made while these run are not among them: they wait for the next frame.
void Scheduler::Drain(Wheel& waits, Ticks now) {
    waits.TakeDue(now);
    while (const uint32_t index = waits.NextDue()) {
        Record& r = records[index];
        if (r.kind == CallKind) {
            Fire(index);
        } else if (r.kind == RoutineKind) {
            r.inWheel = false;
            Resume(index);
        } else {
            FreeRecord(index);   // cancelled or stopped while it waited
        }
    }
}
