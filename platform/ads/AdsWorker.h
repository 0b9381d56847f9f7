#pragma once
// The ads SDK's own thread, as a real SDK has one. It fetches an ad as soon as a load is asked
// for and runs the SDK's completion callbacks when the main thread hands them over. The main
// thread collects each result at a set time of the engine's clock and waits for it there if
// need be, so the thread's own timing never changes what the game sees.

#include "platform/ads/AdsMode.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

// What a load asks of the network. Plain values only: the thread never touches the world.
struct AdFetch {
    AdsMode mode = AdsMode::NoFill;
    bool online = false;
    std::array<char, 64> unitId{};     // fixed, so that asking allocates nothing
    uint8_t unitLength = 0;            // 0 with a unit id that does not fit: the fetch fails
    bool unitTooLong = false;

    void SetUnit(std::string_view unit);
};

struct AdFetchResult {
    bool filled = false;
    const char* error = "";            // why it failed, when it failed
};

class AdsWorker {
public:
    AdsWorker() = default;
    ~AdsWorker();                      // finishes the jobs in hand, then joins
    AdsWorker(const AdsWorker&) = delete;
    AdsWorker& operator=(const AdsWorker&) = delete;

    uint64_t Fetch(const AdFetch& fetch);              // the job's number
    uint64_t Call(std::function<void()> call);         // runs call on the thread
    // Blocks until the job is done; the fetch's result (none for a call). Each result is read once.
    AdFetchResult Wait(uint64_t job);

    static AdFetchResult Decide(const AdFetch& fetch); // the network's answer

private:
    struct Job {
        uint64_t number = 0;
        AdFetch fetch;
        std::function<void()> call;    // empty for a fetch
    };
    uint64_t Post(Job&& job);
    void Loop();

    std::mutex mutex;
    std::condition_variable wake;      // a job came, or the thread is asked to stop
    std::condition_variable done;      // a job finished
    std::vector<Job> queue;            // first in, first out from head; reused
    size_t head = 0;
    std::vector<std::pair<uint64_t, AdFetchResult>> results;  // done and not yet read
    uint64_t nextJob = 1;
    uint64_t finished = 0;             // jobs finish in order
    bool stopping = false;
    std::thread thread;                // started with the first job
};
