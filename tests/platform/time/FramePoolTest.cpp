#include "platform/time/FramePool.h"

#include <gtest/gtest.h>

#include <vector>

// Frames made while loading go to the first routines of their size; a second fill only tops up.
TEST(FramePool, FillKeepsFramesOfEverySizeUpToItsBound) {
    constexpr size_t count = 40;  // more than other tests leave kept
    FramePool::Fill(192, count);
    const size_t kept = FramePool::CachedBytes();
    EXPECT_GE(kept, count * (64 + 128 + 192));
    FramePool::Fill(192, count);
    EXPECT_EQ(FramePool::CachedBytes(), kept);

    std::vector<void*> frames;
    for (size_t i = 0; i < count; ++i) frames.push_back(FramePool::Allocate(150));
    EXPECT_EQ(FramePool::CachedBytes(), kept - count * 192) << "each came from the kept frames";
    for (void* frame : frames) FramePool::Free(frame, 150);
    EXPECT_EQ(FramePool::CachedBytes(), kept);
}
