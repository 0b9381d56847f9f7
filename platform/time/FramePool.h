#pragma once
// Memory for coroutine frames: freed frames are kept by size class and handed out again, so
// starting a routine allocates nothing once the pool is warm. Main thread only.
// Inline: a frame's size is known where the routine is called, so its class folds away and a
// warm allocation is one pop.

#include "platform/base/Compat.h"

#include <cstddef>
#include <new>

namespace FramePool {

inline constexpr size_t ClassBytes = 64;
inline constexpr size_t ClassCount = 64;  // frames up to 4 KiB are pooled

struct FreeFrame {
    FreeFrame* next;
};

struct Pool {
    FreeFrame* heads[ClassCount]{};
    ~Pool();  // gives the kept frames back
};

// Constant-initialised: no guard on the way in.
extern SMASH_CONSTINIT Pool pool;

constexpr size_t ClassOf(size_t size) { return (size + ClassBytes - 1) / ClassBytes; }

[[gnu::always_inline]] inline void* Allocate(size_t size) {
    const size_t c = ClassOf(size);
    if (c >= ClassCount) [[unlikely]] return ::operator new(size);
    if (FreeFrame* frame = pool.heads[c]) [[likely]] {
        pool.heads[c] = frame->next;
        return frame;
    }
    return ::operator new(c * ClassBytes);
}

[[gnu::always_inline]] inline void Free(void* frame, size_t size) {
    const size_t c = ClassOf(size);
    if (c >= ClassCount) [[unlikely]] {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = pool.heads[c];
    pool.heads[c] = f;
}

// Tops up the kept frames of every class up to `bytes` to `count` each, so that as many routines
// of one size may run at once before one allocates. For loading, before play starts routines.
void Fill(size_t bytes, size_t count);

}  // namespace FramePool
