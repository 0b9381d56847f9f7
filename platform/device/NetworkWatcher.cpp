/*
 * Runs a probe on a worker thread started by the first poll. The mutex guards running and
 * stopping, while the result passes through an atomic, so taking it never waits for the probe.
 */
#include "platform/device/NetworkWatcher.h"

#include "platform/base/Compat.h"

NetworkWatcher::~NetworkWatcher() {
    if (!thread.joinable()) return;
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

void NetworkWatcher::Request() {
#if !SMASH_THREADS
    answer.store(int(probe()), std::memory_order_release);
    return;
#endif
    {
        std::lock_guard lock(mutex);
        if (running) return;
        running = true;
    }
    if (!thread.joinable()) thread = std::thread([this] { Loop(); });
    wake.notify_one();
}

std::optional<NetworkReachability> NetworkWatcher::Take() {
    const int got = answer.exchange(-1, std::memory_order_acquire);
    if (got < 0) return std::nullopt;
    return NetworkReachability(got);
}

void NetworkWatcher::WaitIdle() {
    std::unique_lock lock(mutex);
    done.wait(lock, [this] { return !running; });
}

void NetworkWatcher::Loop() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return running || stopping; });
        if (stopping) return;
        // Unlocked while the probe runs, so Request can return at once; running stays true until
        // the answer is stored, so WaitIdle cannot return before that.
        lock.unlock();
        answer.store(int(probe()), std::memory_order_release);
        lock.lock();
        running = false;
        done.notify_all();
    }
}
