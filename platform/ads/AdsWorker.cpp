/*
 * Runs jobs one after another on a thread and hands back fetch results by job number. Fetch and
 * Call go through Post, Loop does the work outside the lock, and Wait blocks until the finished
 * number reaches the job. Without SMASH_THREADS, Post does the job itself before it returns.
 */
#include "platform/ads/AdsWorker.h"

#include "platform/base/Compat.h"

#include <algorithm>
#include <cctype>

// A unit id of 64 characters still fits; 65 leave length 0 and the flag set, which Decide refuses.
void AdFetch::SetUnit(std::string_view unit) {
    unitTooLong = unit.size() > unitId.size();
    unitLength = unitTooLong ? 0 : uint8_t(unit.size());
    std::copy_n(unit.begin(), unitLength, unitId.begin());
}

// The first reason that applies wins: no network, then a bad id, then no fill.
AdFetchResult AdsWorker::Decide(const AdFetch& fetch) {
    if (!fetch.online) return {false, "network unreachable"};
    const std::string_view unit(fetch.unitId.data(), fetch.unitLength);
    const bool printable = std::all_of(unit.begin(), unit.end(), [](char c) { return std::isgraph((unsigned char)c); });
    if (fetch.unitTooLong || unit.empty() || !printable) return {false, "invalid ad unit id"};
    if (fetch.mode != AdsMode::Fill) return {false, "no fill"};
    return {true, ""};
}

AdsWorker::~AdsWorker() {
    {
        std::lock_guard lock(mutex);
        // Set under the lock, or the thread could miss the wake between its check and its sleep.
        stopping = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
}

uint64_t AdsWorker::Fetch(const AdFetch& fetch) {
    Job job;
    job.fetch = fetch;
    return Post(std::move(job));
}

uint64_t AdsWorker::Call(std::function<void()> call) {
    Job job;
    job.call = std::move(call);
    return Post(std::move(job));
}

uint64_t AdsWorker::Post(Job&& job) {
#if !SMASH_THREADS
    // Done here: a fetch's answer depends on its values alone, and a call is waited for at once.
    job.number = nextJob++;
    if (job.call) job.call();
    else results.emplace_back(job.number, Decide(job.fetch));
    finished = job.number;
    return job.number;
#endif
    uint64_t number = 0;
    {
        std::lock_guard lock(mutex);
        // Numbered and queued under one lock, so jobs finish in number order, as the comparison in
        // Wait needs.
        number = job.number = nextJob++;
        queue.push_back(std::move(job));
        if (!thread.joinable()) thread = std::thread(&AdsWorker::Loop, this);
    }
    wake.notify_one();
    return number;
}

AdFetchResult AdsWorker::Wait(uint64_t job) {
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return finished >= job; });
    for (size_t i = 0; i < results.size(); ++i)
        if (results[i].first == job) {
            const AdFetchResult result = results[i].second;
            results.erase(results.begin() + ptrdiff_t(i));
            return result;
        }
    // A call leaves no result, so waiting for one ends here.
    return {};
}

void AdsWorker::Loop() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [&] { return stopping || head < queue.size(); });
        if (head == queue.size()) return;  // asked to stop, and nothing is left
        Job job = std::move(queue[head++]);
        if (head == queue.size()) {
            queue.clear();
            head = 0;
        }
        // Unlocked while the job runs, so Post is not held up.
        lock.unlock();
        AdFetchResult result;
        const bool isCall = bool(job.call);
        if (isCall) job.call();
        else result = Decide(job.fetch);
        // Lets go of what the call captured before the job counts as finished.
        job.call = nullptr;
        lock.lock();
        if (!isCall) results.emplace_back(job.number, result);
        finished = job.number;
        done.notify_all();
    }
}
