/*
 * Stocks the pool of coroutine frames on request and empties it at destruction.
 */
#include "platform/time/FramePool.h"

namespace FramePool {

SMASH_CONSTINIT Pool pool;

Pool::~Pool() {
    for (FreeFrame*& head : heads)
        while (head) {
            // Read before the delete, as the link lies inside the block.
            FreeFrame* next = head->next;
            ::operator delete(head);
            head = next;
        }
}

void Fill(size_t bytes, size_t count) {
    // 100 bytes is class 2, so classes 1 and 2 are filled; sizes over 4032 stop at class 63.
    const size_t last = ClassOf(bytes) < ClassCount ? ClassOf(bytes) : ClassCount - 1;
    for (size_t c = 1; c <= last; ++c) {
        size_t kept = 0;
        for (const FreeFrame* f = pool.heads[c]; f && kept < count; f = f->next) ++kept;
        for (; kept < count; ++kept) Free(::operator new(c * ClassBytes), c * ClassBytes);
    }
}

}  // namespace FramePool
