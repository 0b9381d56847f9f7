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
    r.next = freeRecords;
    freeRecords = index;
}

// ---- delayed calls

// A cancelled call stays in its wheel, stale, until the wheel hands it out.
void Scheduler::Cancel(ObjectId target, const MethodBits* method) {
    for (Record& c : records)
        if (c.kind == CallKind && c.call.Owner() == target && (!method || c.call.Calls(*method))) c.kind = StaleKind;
}

bool Scheduler::IsPending(ObjectId target, const MethodBits* method) const {
    for (const Record& c : records)
        if (c.kind == CallKind && c.call.Owner() == target && (!method || c.call.Calls(*method))) return true;
    return false;
}

// ---- routines

bool Scheduler::Valid(uint32_t index, uint32_t generation) const {
    return index < records.size() && records[index].generation == generation && records[index].kind == RoutineKind;
}

void Scheduler::AfterResume(uint32_t index) {
    if (records[index].routine.handle.promise().note.wait == Routine::promise_type::Failed) log.Error("a routine stopped on an exception");
    Finish(index);
}

// Destroys the frame and unlinks the record; its waits go stale by generation, and a timed one
// keeps the record until its wheel hands it out.
void Scheduler::Finish(uint32_t index) {
    Record& r = records[index];
    const RoutinePart routine = std::exchange(r.routine, {});
    if (routine.owner->firstRoutine == index) routine.owner->firstRoutine = r.after;
    else records[r.prev].after = r.after;
    records[r.after].prev = r.prev;
    ++r.generation;
    if (routine.handle.promise().InWheel()) r.kind = StaleKind;
    else FreeRecord(index);
    Routine::Handle(routine.handle).destroy();  // may run destructors that start or stop other routines
}

void Scheduler::Stop(RoutineHandle handle) {
    if (!Valid(handle.index, handle.generation)) return;
    Routine::promise_type::Note& note = records[handle.index].routine.handle.promise().note;
    if (note.wait == Routine::promise_type::Running) note.stopRequested = true;  // on the stack: finish once it suspends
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
    return Valid(handle.index, handle.generation) && !records[handle.index].routine.handle.promise().note.stopRequested;
}

// ---- waits

void Scheduler::WaitOther(uint32_t index, Routine::promise_type& promise) {
    using P = Routine::promise_type;
    const P::Wait wait = promise.note.wait;
    if (promise.note.stopRequested || wait == P::Ended || wait == P::Failed) return AfterResume(index);
    if (wait == P::Real) return WaitTicks(index, promise.waitSeconds, true);
    if (wait == P::Running || wait == P::NoWait) {
        promise.note.wait = P::NoWait;   // an awaitable of its own, placed by nothing here
        return;
    }
    std::vector<FrameWait>& list = wait == P::OnNextFrame ? nextFrame[(clock.frameCount() + 1) & 1] : endOfFrame;
    list.push_back({index, records[index].generation});
}

// ---- frame phases

void Scheduler::RunFrame() {
    std::vector<FrameWait>& due = nextFrame[clock.frameCount() & 1];
    frameRunning.swap(due);
    for (const FrameWait& w : frameRunning)
        if (Valid(w.slot, w.generation)) Resume(w.slot, records[w.slot].routine.handle);
    frameRunning.clear();
    Drain(gameWaits, clock.GameTicks());
    Drain(realWaits, clock.RealTicks());
}

void Scheduler::RunEndOfFrame() {
    endOfFrameRunning.swap(endOfFrame);
    for (const FrameWait& w : endOfFrameRunning)
        if (Valid(w.slot, w.generation)) Resume(w.slot, records[w.slot].routine.handle);
    endOfFrameRunning.clear();
}

[[gnu::always_inline]] inline void Scheduler::Fire(uint32_t index) {
    const BoundCall<> call = records[index].call;
    FreeRecord(index);   // so that a call that posts itself again takes its own record
    call.InvokeOwned();
}

// Waits made while these run are not among them: they wait for the next frame.
void Scheduler::Drain(Wheel& waits, Ticks now) {
    waits.TakeDue(now);
    while (const uint32_t index = waits.NextDue()) {
        Record& r = records[index];
        if (r.kind == CallKind) {
            Fire(index);
        } else if (r.kind == RoutineKind) {
            Resume(index, r.routine.handle);
        } else {
            FreeRecord(index);   // cancelled or stopped while it waited
        }
    }
}
