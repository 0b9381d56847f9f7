#include "platform/time/FramePool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

size_t Kept(size_t sizeClass) {
    size_t n = 0;
    for (const FramePool::FreeFrame* f = FramePool::pool.heads[sizeClass]; f; f = f->next) ++n;
    return n;
}

}  // namespace

// Frames made while loading go to the first routines of their size; a second fill only tops up.
TEST(FramePool, FillKeepsFramesOfEverySizeUpToItsBound) {
    constexpr size_t count = 40;  // more than other tests leave kept
    const size_t beyond = Kept(FramePool::ClassOf(250));
    FramePool::Fill(192, count);
    for (size_t c = 1; c <= FramePool::ClassOf(192); ++c) EXPECT_EQ(Kept(c), count) << "class " << c;
    EXPECT_EQ(Kept(FramePool::ClassOf(250)), beyond);
    FramePool::Fill(192, count);
    EXPECT_EQ(Kept(FramePool::ClassOf(150)), count);

    std::vector<void*> frames;
    for (size_t i = 0; i < count; ++i) frames.push_back(FramePool::Allocate(150));
    EXPECT_EQ(Kept(FramePool::ClassOf(150)), 0u) << "each came from the kept frames";
    for (void* frame : frames) FramePool::Free(frame, 150);
    EXPECT_EQ(Kept(FramePool::ClassOf(150)), count);
}
