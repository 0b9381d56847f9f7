#pragma once
// Asks the system whether there is a network on a thread of its own, so that no frame waits for
// (or allocates in) the interface listing. The frame asks with Request and takes the answer with
// Take, both at one fixed point of the frame; the answer of a poll is there a frame later at the
// earliest.

#include "platform/device/NetworkStatus.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

class NetworkWatcher {
public:
    using Probe = NetworkReachability (*)();

    NetworkWatcher() = default;
    ~NetworkWatcher();
    NetworkWatcher(const NetworkWatcher&) = delete;
    NetworkWatcher& operator=(const NetworkWatcher&) = delete;

    void SetProbe(Probe how) { probe = how; }         // before the first Request
    NetworkReachability PollNow() const { return probe(); }  // on the calling thread
    void Request();                                   // starts a poll unless one is running
    std::optional<NetworkReachability> Take();        // the answer of a finished poll, once
    void WaitIdle();                                  // until the running poll has answered

private:
    void Loop();

    Probe probe = &NetworkStatus::Current;
    std::atomic<int> answer{-1};                      // a NetworkReachability, or -1 for none
    std::mutex mutex;
    std::condition_variable wake, done;
    bool running = false;
    bool stopping = false;
    std::thread thread;                               // made at the first request
};
