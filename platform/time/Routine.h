#pragma once
// Waiting routines are C++20 coroutines started on a component:
//     Routine Blink() { while (true) { Toggle(); co_await WaitForSeconds{0.5f}; } }
//     StartCoroutine(Blink());
// A routine runs at once up to its first wait. It stops when its object is deactivated or
// destroyed, or when stopped by handle.

#include "platform/base/Compat.h"
#include "platform/time/FramePool.h"

#include <cstdint>
#include <utility>

struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct WaitForSeconds;
struct WaitForSecondsRealtime;
struct NextFrame;
struct WaitForEndOfFrame;

class Routine {
public:
    // The routine's record is its scheduler slot; the promise only notes the wait it stopped at,
    // which the scheduler places once the resume returns. So a frame needs no binding to its
    // scheduler, and starting one writes nothing here but the frame's own set-up.
    struct promise_type {
        float waitSeconds;         // with a timed note
        // Ended (or Failed, on an exception), too, is noted, at the final suspend once the locals
        // are gone, so that one test after a resume tells every case but a timed wait. While the
        // routine runs, from its start and from each resume, the note is Running, and the routine
        // writes it only as it suspends: so Running means it is on the stack. Not a character
        // type: its stores alias nothing.
        enum Wait : uint8_t {
            NoWait = 0, Game = 1, Real = 2, Timed = Game | Real, OnNextFrame = 4, AtEndOfFrame = 8, Ended = 16,
            Failed = 32, Running = 64
        };
        // Four bytes, so that it is set and read as one word.
        struct Note {
            Wait wait;
            bool stopRequested;    // while it ran: it finishes at its suspension
            uint16_t unused;
        };
        Note note{Running, false, 0};
        // A timed wait, once placed, is in its wheel until handed out (a routine stopped while it
        // runs never waits).
        bool InWheel() const { return (note.wait & Timed) && !note.stopRequested; }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            if (note.wait != Failed) note.wait = Ended;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { note.wait = Failed; }   // nothing runs between this and the final suspend
        // The engine's own waits are noted straight into the promise as the routine reaches
        // them, and it then simply suspends: no awaiter kept in the frame, no handle passed.
        std::suspend_always await_transform(WaitForSeconds w) noexcept;
        std::suspend_always await_transform(WaitForSecondsRealtime w) noexcept;
        std::suspend_always await_transform(NextFrame) noexcept;
        std::suspend_always await_transform(WaitForEndOfFrame) noexcept;
        template <class Awaitable>
        Awaitable&& await_transform(Awaitable&& other) noexcept {
            return static_cast<Awaitable&&>(other);
        }
        static void* operator new(size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* frame, size_t size) { FramePool::Free(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// What a routine can wait for.
// clang 14 crashes splitting a coroutine into which a wait's await_suspend was inlined; there the
// note is a call.
#if defined(__clang__) && __clang_major__ < 15
#define SMASH_AWAIT_SUSPEND [[gnu::noinline]]
#else
#define SMASH_AWAIT_SUSPEND
#endif

// A wait is only noted here; the scheduler places it when the routine's resume returns, so the
// routine's own body stays small (it is built once per routine, and run at every resume).
struct WaitForSeconds {  // game time
    float seconds;
    bool await_ready() const noexcept { return false; }
    SMASH_AWAIT_SUSPEND void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitSeconds = seconds;
        h.promise().note.wait = Routine::promise_type::Game;
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {  // unscaled time
    float seconds;
    bool await_ready() const noexcept { return false; }
    SMASH_AWAIT_SUSPEND void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitSeconds = seconds;
        h.promise().note.wait = Routine::promise_type::Real;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {  // resumes in the next frame, after the updates
    bool await_ready() const noexcept { return false; }
    SMASH_AWAIT_SUSPEND void await_suspend(Routine::Handle h) const noexcept {
        h.promise().note.wait = Routine::promise_type::OnNextFrame;
    }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {  // resumes at the end of this frame, before deferred destruction
    bool await_ready() const noexcept { return false; }
    SMASH_AWAIT_SUSPEND void await_suspend(Routine::Handle h) const noexcept {
        h.promise().note.wait = Routine::promise_type::AtEndOfFrame;
    }
    void await_resume() const noexcept {}
};

inline std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) noexcept {
    waitSeconds = w.seconds;
    note.wait = Game;
    return {};
}
inline std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) noexcept {
    waitSeconds = w.seconds;
    note.wait = Real;
    return {};
}
inline std::suspend_always Routine::promise_type::await_transform(NextFrame) noexcept {
    note.wait = OnNextFrame;
    return {};
}
inline std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) noexcept {
    note.wait = AtEndOfFrame;
    return {};
}
