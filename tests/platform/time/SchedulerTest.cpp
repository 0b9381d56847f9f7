/*
 * Steps small worlds frame by frame and checks when the scheduler runs delayed calls and
 * coroutines, and what stops them. Test components append to a log as they run, so the order and
 * number of entries show what happened in which frame. Invoke and StartCoroutine put work into the
 * world's scheduler, and World::Step moves the clocks and lets due work run. The two kinds differ
 * on deactivation: delayed calls survive it, routines do not.
 */
#include "platform/scene/All.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Timed : ComponentOf<Timed> {
    std::vector<std::string> log;
    // Stamps the call with game time in whole milliseconds; adding 0.5 rounds, so that a float
    // just under 0.1 s still reads as 100.
    void Ping() { log.push_back("ping@" + std::to_string(int(world().time.time() * 1000 + 0.5f))); }
    void Pong() { log.push_back("pong"); }

    // One awaitable for either clock: clang 14 crashes splitting a coroutine that awaits two
    // awaitable types in the branches of one if.
    struct WaitOn {
        float seconds;
        bool realTime;
        // Never ready, so even a wait of zero seconds suspends the routine.
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle h) const {
            if (realTime) WaitForSecondsRealtime{seconds}.await_suspend(h);
            else WaitForSeconds{seconds}.await_suspend(h);
        }
        void await_resume() const noexcept {}
    };
    // Passes through a timed wait, a next-frame wait and an end-of-frame wait, logging after each,
    // so the last entry tells how far the routine has come.
    Routine Waits(float seconds, bool realTime) {
        log.push_back("start");
        co_await WaitOn{seconds, realTime};
        log.push_back("waited");
        co_await NextFrame{};
        log.push_back("frame " + std::to_string(world().time.frameCount()));
        co_await WaitForEndOfFrame{};
        log.push_back("end of frame");
    }
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
    // Deactivates its own object while it is running. The code goes on to the next co_await, and
    // the routine must not be resumed from there.
    Routine StopsItself() {
        log.push_back("before");
        gameObject()->SetActive(false);
        co_await NextFrame{};
        log.push_back("never");
    }
};

// Routines whose first part ends them, each in its own way.
struct FirstPart : ComponentOf<FirstPart> {
    enum How { Throws, StopsAll, Deactivates, Destroys };
    std::vector<std::string> log;
    // Throws leaves before the wait is reached; the other three still suspend at it, having
    // already ended or doomed their own routine.
    Routine Ends(How how) {
        log.push_back("before");
        if (how == Throws) throw std::runtime_error("broken");
        if (how == StopsAll) StopAllCoroutines();
        if (how == Deactivates) gameObject()->SetActive(false);
        if (how == Destroys) world().Destroy(gameObject());
        co_await WaitForSeconds{0.01f};
        log.push_back("never");
    }
};

struct SchedulerTest : ::testing::Test {
    World world{{.echoLog = false}};
    // Owned by the world. The pointer must not be used once the object has been destroyed and the
    // frame has ended.
    Timed* timed = world.CreateGameObject("t")->AddComponent<Timed>();
    // Steps whole 1/50 s frames so that due times land on frame edges.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02);
    }
};

}  // namespace

TEST_F(SchedulerTest, DelayedCallsFollowGameTime) {
    struct Case {
        float timeScale;
        int framesToFire;  // of 0.02 s real each, for a 1 s delay
    };
    // At scale 1.5 a frame is worth 0.03 s of game time: 33 frames give 0.99 s, and the 34th
    // passes 1 s.
    for (const Case c : {Case{1, 50}, Case{1.5f, 34}}) {
        World w{{.echoLog = false}};
        auto* t = w.CreateGameObject("t")->AddComponent<Timed>();
        w.time.timeScale = c.timeScale;
        t->Invoke(&Timed::Pong, 1.0f);
        // Starts at 1 to stop one frame short, so the single Step below is the one that must fire
        // the call.
        for (int i = 1; i < c.framesToFire; ++i) w.Step(0.02);
        EXPECT_TRUE(t->log.empty()) << "scale " << c.timeScale;
        EXPECT_TRUE(t->IsInvoking(&Timed::Pong));
        w.Step(0.02);
        EXPECT_EQ(t->log, std::vector<std::string>{"pong"}) << "scale " << c.timeScale;
        EXPECT_FALSE(t->IsInvoking(&Timed::Pong));
    }
}

TEST_F(SchedulerTest, NothingTimedRunsAtTimeScaleZeroButRealTimeDoes) {
    world.time.timeScale = 0;
    timed->Invoke(&Timed::Pong, 0.1f);
    timed->InvokeRealtime(&Timed::Ping, 0.1f);
    Frames(10);
    EXPECT_EQ(timed->log, std::vector<std::string>{"ping@0"}) << "game time stands still";
    world.time.timeScale = 1;
    Frames(5);
    EXPECT_EQ(timed->log.back(), "pong");
}

TEST_F(SchedulerTest, CallsFireInDueOrderThenInOrderMade) {
    timed->Invoke(&Timed::Pong, 0.30f);
    timed->Invoke(&Timed::Ping, 0.10f);
    timed->Invoke(&Timed::Ping, 0.10f);
    Frames(20);
    // Pong was made first but is due last, so the due time decides before the order of making.
    EXPECT_EQ(timed->log, (std::vector<std::string>{"ping@100", "ping@100", "pong"}));
}

TEST_F(SchedulerTest, CancelAndLifetime) {
    timed->Invoke(&Timed::Ping, 0.1f);
    timed->Invoke(&Timed::Pong, 0.1f);
    timed->CancelInvoke(&Timed::Ping);
    timed->gameObject()->SetActive(false);  // delayed calls survive deactivation
    Frames(10);
    EXPECT_EQ(timed->log, std::vector<std::string>{"pong"});

    timed->gameObject()->SetActive(true);
    Ref<Timed> ref = timed;
    timed->Invoke(&Timed::Pong, 0.1f);
    world.Destroy(timed->gameObject());
    Frames(10);  // dies with its component: nothing runs on freed memory (the sanitizer run checks)
    EXPECT_FALSE(ref);
}

TEST_F(SchedulerTest, RoutineWaitsInGameOrRealTime) {
    world.time.timeScale = 1.5f;
    timed->StartCoroutine(timed->Waits(0.3f, false));
    EXPECT_EQ(timed->log, std::vector<std::string>{"start"}) << "runs at once up to its first wait";
    // At scale 1.5, nine frames of 0.02 s make 0.27 s, short of the 0.3 s wait; the tenth reaches
    // it.
    Frames(9);  // 0.27 s of game time
    EXPECT_EQ(timed->log.size(), 1u);
    Frames(1);  // 0.30 s
    EXPECT_EQ(timed->log.back(), "waited");
    Frames(1);
    EXPECT_EQ(timed->log.back(), "end of frame") << "resumed next frame, then at its end";
    // Nine frames, one more for the timed wait and one for NextFrame make 11.
    EXPECT_EQ(timed->log[2], "frame 11");

    timed->log.clear();
    world.time.timeScale = 0;
    // Real time alone moves here: five frames of 0.02 s fill the 0.1 s wait at scale zero.
    timed->StartCoroutine(timed->Waits(0.1f, true));
    Frames(5);
    EXPECT_EQ(timed->log.back(), "waited");
}

TEST_F(SchedulerTest, RoutinesStopByHandleOnDeactivationAndOnDestruction) {
    RoutineHandle h = timed->StartCoroutine(timed->Forever());
    Frames(2);
    EXPECT_TRUE(world.scheduler.IsRunning(h));
    timed->StopCoroutine(h);
    EXPECT_FALSE(world.scheduler.IsRunning(h));
    Frames(2);
    // One tick at the start and one in each of two frames; the two frames after the stop add none.
    EXPECT_EQ(timed->log.size(), 3u);

    timed->StartCoroutine(timed->Forever());
    timed->gameObject()->SetActive(false);
    timed->gameObject()->SetActive(true);
    Frames(3);
    // The fourth tick is the new routine's immediate first part. Reactivating the object does not
    // revive it.
    EXPECT_EQ(timed->log.size(), 4u) << "deactivation stops routines for good";
    EXPECT_EQ(world.scheduler.RoutineCount(), 0u);

    timed->StartCoroutine(timed->StopsItself());
    Frames(2);
    EXPECT_EQ(timed->log.back(), "before");
    EXPECT_EQ(world.scheduler.RoutineCount(), 0u);

    timed->gameObject()->SetActive(true);
    timed->StartCoroutine(timed->Forever());
    world.Destroy(timed->gameObject());
    Frames(2);
    EXPECT_EQ(world.scheduler.RoutineCount(), 0u);
}

TEST_F(SchedulerTest, ARoutineEndedByItsFirstPartNeverResumes) {
    for (const FirstPart::How how : {FirstPart::Throws, FirstPart::StopsAll, FirstPart::Deactivates, FirstPart::Destroys}) {
        // A fresh world for each way of ending keeps the routine count and the log free of the
        // previous case.
        World w{{.echoLog = false}};
        auto* part = w.CreateGameObject("p")->AddComponent<FirstPart>();
        const RoutineHandle h = part->StartCoroutine(part->Ends(how));
        // A destruction takes effect at the end of the frame, and its routines stop then.
        if (how != FirstPart::Destroys) {
            EXPECT_FALSE(w.scheduler.IsRunning(h)) << how;
        }
        const std::vector<std::string> log = part->log;   // the object may be gone after a frame
        for (int i = 0; i < 3; ++i) w.Step(0.02);
        EXPECT_EQ(log, std::vector<std::string>{"before"}) << how;
        if (how != FirstPart::Destroys) {
            EXPECT_EQ(part->log, std::vector<std::string>{"before"}) << how;
        }
        EXPECT_EQ(w.scheduler.RoutineCount(), 0u) << how;
        EXPECT_EQ(w.log.Contains("a routine stopped on an exception"), how == FirstPart::Throws) << how;
    }
}

// A routine stopped while its timed wait is in the wheel leaves a stale entry there: it must
// neither resume nor disturb the waits around it, and its record serves again.
TEST_F(SchedulerTest, ARoutineStoppedInItsTimedWaitStaysStopped) {
    const RoutineHandle stopped = timed->StartCoroutine(timed->Waits(0.05f, false));
    timed->StartCoroutine(timed->Waits(0.05f, false));
    timed->StopCoroutine(stopped);
    EXPECT_FALSE(world.scheduler.IsRunning(stopped));
    timed->StartCoroutine(timed->Waits(0.1f, false));
    // The 0.05 s wait ends in the third frame and the 0.1 s wait in the fifth, so eight frames
    // leave room for the next-frame and end-of-frame waits. Two of the three routines finish; a
    // resumed stale entry would make the counts 3.
    Frames(8);
    EXPECT_EQ(std::count(timed->log.begin(), timed->log.end(), "waited"), 2);
    EXPECT_EQ(std::count(timed->log.begin(), timed->log.end(), "end of frame"), 2);
    EXPECT_EQ(world.scheduler.RoutineCount(), 0u);
}

TEST_F(SchedulerTest, RoutineCannotStartOnAnInactiveObject) {
    timed->gameObject()->SetActive(false);
    // The refused start returns a handle that tests as false.
    EXPECT_FALSE(timed->StartCoroutine(timed->Forever()));
    EXPECT_TRUE(world.log.Contains("cannot start on inactive"));
}

TEST_F(SchedulerTest, ClockCountsWholeTicks) {
    for (int i = 0; i < 100; ++i) world.Step(0.01);
    EXPECT_EQ(world.time.GameTicks(), TicksPerSecond);
    world.time.timeScale = 1.5f;
    for (int i = 0; i < 3; ++i) world.Step(0.02);
    // Three frames of 20,000 ticks at scale 1.5 give 90,000.
    EXPECT_EQ(world.time.GameTicks(), TicksPerSecond + 90'000);
    world.Step(5.0);  // a hitch: game time moves by the cap at most
    // The cap applies after scaling: the hitch adds a third of a second of game time, not 1.5
    // times that. Real time takes all 5 s, hence 1 + 0.06 + 5 = 6.06 below.
    EXPECT_EQ(world.time.GameTicks(), TicksPerSecond + 90'000 + SecondsToTicks(1.0 / 3.0));
    EXPECT_NEAR(world.time.unscaledTime(), 6.06f, 1e-4f);
}

TEST_F(SchedulerTest, EndlessAndBrokenDelaysNeitherFireEarlyNorHang) {
    timed->Invoke(&Timed::Pong, std::numeric_limits<float>::infinity());
    timed->Invoke(&Timed::Pong, 1e30f);
    Frames(50);
    EXPECT_TRUE(timed->log.empty()) << "an endless delay never comes due";
    EXPECT_TRUE(timed->IsInvoking(&Timed::Pong));
    timed->CancelInvoke(&Timed::Pong);
    // NaN counts as a delay of zero, and the call runs in the next frame.
    timed->Invoke(&Timed::Ping, std::numeric_limits<float>::quiet_NaN());
    Frames(1);
    EXPECT_EQ(timed->log.size(), 1u) << "a broken delay is no wait";
}
