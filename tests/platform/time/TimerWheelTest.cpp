#include "platform/time/TimerWheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Entry {
    Ticks due;
    uint32_t seq;
    uint32_t next;
};

struct Wheel {
    std::vector<Entry> entries{1};   // entry 0 is never a wait
    TimerWheel<Entry> wheel;
    uint32_t seq = 0;
    Ticks now = 0;

    void Add(Ticks due) {
        entries.push_back({due, seq++, 0});
        wheel.Rebase(entries.data());
        wheel.Insert(entries.data(), uint32_t(entries.size() - 1), due);
    }
    bool Next(Entry& e) {
        const uint32_t index = wheel.NextDue();
        if (index) e = entries[index];
        return index != 0;
    }
    // Frames of the given length up to the time; what came due, as (due, seq) in the order given.
    std::vector<std::pair<Ticks, uint32_t>> RunTo(Ticks until, Ticks frame) {
        std::vector<std::pair<Ticks, uint32_t>> out;
        while (now < until) {
            now = std::min(until, now + frame);
            wheel.TakeDue(now);
            for (Entry e; Next(e);) {
                EXPECT_LE(e.due, now) << "handed out early";
                EXPECT_GT(e.due, now - frame) << "handed out late";
                out.emplace_back(e.due, e.seq);
            }
        }
        return out;
    }
};

bool InOrder(const std::vector<std::pair<Ticks, uint32_t>>& fired) { return std::is_sorted(fired.begin(), fired.end()); }

}  // namespace

TEST(TimerWheelTest, WaitsComeDueInTheFrameOfTheirTickByTickThenByOrderMade) {
    Wheel w;
    // Out of order within one slot, equal ticks made apart, and a burst of equal ticks behind a later one.
    const Ticks dues[] = {700, 300, 301, 300, 5'000, 16'667, 16'666, 300, 900'000, 900'000, 16'667};
    for (Ticks due : dues) w.Add(due);
    w.Add(40'000);
    for (int i = 0; i < 50; ++i) w.Add(33'000);
    const auto fired = w.RunTo(1'000'000, 16'667);
    EXPECT_EQ(fired.size(), std::size(dues) + 51);
    EXPECT_TRUE(InOrder(fired));
    EXPECT_EQ(fired[0], std::make_pair(Ticks(300), 1u));
    EXPECT_EQ(fired[1], std::make_pair(Ticks(300), 3u));
    EXPECT_EQ(w.wheel.Size(), 0u);
}

TEST(TimerWheelTest, LongWaitsPassThroughTheCoarseSlotsAndBeyondToTheirTick) {
    Wheel w;
    // Seconds, minutes and over half an hour ahead, some far ones made first.
    const Ticks dues[] = {2'000'000'000, 5'000'000, 4'194'304, 4'194'303, 300'000'000, 1'500'000'000, 12};
    for (Ticks due : dues) w.Add(due);
    const auto fired = w.RunTo(2'100'000'000, 50'000);
    ASSERT_EQ(fired.size(), std::size(dues));
    EXPECT_TRUE(InOrder(fired));
    EXPECT_EQ(fired.back().first, 2'000'000'000);
}

TEST(TimerWheelTest, AJumpOfHoursHandsOutEverythingDueInOrderAndKeepsTheRest) {
    Wheel w;
    for (Ticks due : {Ticks(7'200'000'000), Ticks(3'000'000), Ticks(9'000'000'000), Ticks(100), Ticks(3'000'000)}) w.Add(due);
    const auto fired = w.RunTo(8'000'000'000, 8'000'000'000);   // one frame of over two hours
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_TRUE(InOrder(fired));
    EXPECT_EQ(w.wheel.Size(), 1u);
    w.Add(8'000'000'500);   // made after the jump, due before the one left
    const auto later = w.RunTo(9'000'000'000, 16'667);
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0].first, 8'000'000'500);
    EXPECT_EQ(later[1].first, 9'000'000'000);
}

TEST(TimerWheelTest, WaitsMadeWhileDueOnesAreHandedOutWaitForTheNextTake) {
    Wheel w;
    w.Add(10);
    w.Add(20);
    w.now = 100;
    w.wheel.TakeDue(w.now);
    Entry e;
    ASSERT_TRUE(w.Next(e));
    w.Add(50);   // already due, made during the handing out
    ASSERT_TRUE(w.Next(e));
    EXPECT_EQ(e.due, 20);
    EXPECT_FALSE(w.Next(e));
    w.wheel.TakeDue(w.now);
    ASSERT_TRUE(w.Next(e));
    EXPECT_EQ(e.due, 50);
}

// The order-made counter wraps after 2^32 waits; waits of one tick made across the wrap still come
// out in the order they were made, whichever way they went in (at a slot's end, within it, or
// spread from a far slot).
TEST(TimerWheelTest, OrderMadeHoldsAcrossTheCountersWrap) {
    Wheel w;
    w.seq = 0xFFFFFFFEu;
    // Two dues of one fine slot (2,000 made before and after the wrap, behind a later 2,040) and
    // a far one, spread into the fine slots as its time comes.
    const Ticks dues[] = {6'000'000, 2'000, 6'000'000, 2'040, 6'000'000, 2'000, 2'000};
    for (Ticks due : dues) w.Add(due);
    std::vector<uint32_t> order;
    for (const auto& fired : w.RunTo(7'000'000, 16'667)) order.push_back(fired.second);
    EXPECT_EQ(order, (std::vector<uint32_t>{0xFFFFFFFFu, 3, 4, 1, 0xFFFFFFFEu, 0, 2}));
}

// Against a plain sorted list: waits near and far, made before and during the run, taken in frames
// from a tick to several coarse slots long, each frame handing out exactly what a sorted list would
// (slots left half taken, emptied and filled again, coarse slots entered or jumped over).
TEST(TimerWheelTest, EveryFrameHandsOutWhatASortedListWould) {
    Wheel w;
    std::vector<std::pair<Ticks, uint32_t>> pending;   // (due, seq), the reference
    uint64_t state = 12345;
    auto next = [&](uint64_t below) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return (state >> 33) % below;
    };
    auto add = [&](Ticks due) {
        pending.emplace_back(due, w.seq);
        w.Add(due);
    };
    for (int i = 0; i < 2'000; ++i) add(Ticks(next(i % 10 == 0 ? 600'000'000 : 20'000'000)));
    constexpr Ticks coarse = Ticks(1) << 22;   // a coarse slot's ticks: 8,192 fine slots of 512
    for (Ticks k = 1; k <= 6; ++k)
        for (Ticks edge : {k * coarse - 512, k * coarse - 1, k * coarse, k * coarse + 511}) add(edge);
    const Ticks frames[] = {1, 511, 512, 16'667, 16'666, 250'000, 4'194'304, 9'000'000};
    while (w.now < 700'000'000) {
        const Ticks until = w.now + frames[next(std::size(frames))];
        const auto fired = w.RunTo(until, until - w.now);
        std::sort(pending.begin(), pending.end());
        const auto due = std::upper_bound(pending.begin(), pending.end(), std::make_pair(until, UINT32_MAX));
        const decltype(pending) expected(pending.begin(), due);
        ASSERT_EQ(fired, expected) << "frame to " << until;
        pending.erase(pending.begin(), due);
        for (int i = 0; i < 3; ++i) add(w.now + Ticks(next(3'000'000)));
    }
    EXPECT_EQ(w.wheel.Size(), pending.size());
}
