#pragma once
// Memory for coroutine frames: freed frames are kept by size class and handed out again, so
// starting a routine allocates nothing once the pool is warm. Main thread only.

#include <cstddef>

namespace FramePool {
void* Allocate(size_t size);
void Free(void* frame, size_t size);
size_t CachedBytes();
}  // namespace FramePool
