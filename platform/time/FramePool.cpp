#include "platform/time/FramePool.h"

namespace FramePool {

constinit Pool pool;

Pool::~Pool() {
    for (FreeFrame*& head : heads)
        while (head) {
            FreeFrame* next = head->next;
            ::operator delete(head);
            head = next;
        }
}

}  // namespace FramePool
