#include "platform/time/FramePool.h"

#include <new>

namespace {

constexpr size_t classBytes = 64;
constexpr size_t classCount = 64;  // frames up to 4 KiB are pooled

struct FreeFrame {
    FreeFrame* next;
};

struct Pool {
    FreeFrame* heads[classCount]{};
    size_t cached = 0;
    ~Pool() {
        for (FreeFrame*& head : heads)
            while (head) {
                FreeFrame* next = head->next;
                ::operator delete(head);
                head = next;
            }
    }
};

Pool& Frames() {
    static Pool pool;
    return pool;
}

size_t ClassOf(size_t size) { return (size + classBytes - 1) / classBytes; }

}  // namespace

namespace FramePool {

void* Allocate(size_t size) {
    const size_t c = ClassOf(size);
    if (c >= classCount) return ::operator new(size);
    Pool& pool = Frames();
    if (FreeFrame* frame = pool.heads[c]) {
        pool.heads[c] = frame->next;
        pool.cached -= c * classBytes;
        return frame;
    }
    return ::operator new(c * classBytes);
}

void Free(void* frame, size_t size) {
    const size_t c = ClassOf(size);
    if (c >= classCount) {
        ::operator delete(frame);
        return;
    }
    Pool& pool = Frames();
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = pool.heads[c];
    pool.heads[c] = f;
    pool.cached += c * classBytes;
}

size_t CachedBytes() { return Frames().cached; }

}  // namespace FramePool
