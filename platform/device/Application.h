#pragma once
// What the game asks of the device: its language, its network, its back button, its frame rate,
// quitting. The values start fixed (English, a local network) so that runs and tests do not
// depend on the machine; a front end calls ReadFromSystem, then applies its own options.

#include "platform/device/NetworkStatus.h"
#include "platform/device/NetworkWatcher.h"
#include "platform/scene/World.h"

#include <string>

class Application final : public WorldSystem {
public:
    explicit Application(World& world);
    void Run(Phase phase) override;

    std::string systemLanguage = "English";  // names as "ChineseSimplified", "ChineseTraditional", "Chinese", "English", "Japanese"
    NetworkReachability internetReachability = NetworkReachability::ViaLocalAreaNetwork;
    bool followSystemNetwork = false;        // poll the operating system for internetReachability
    bool backButtonLeavesApp = false;
    bool quitRequested = false;
    int exitStatus = 0;                      // what the process returns once it quits; not 0 after a failure

    // The language from the locale, the network from the interfaces, which are then polled every
    // networkPollSeconds of real time off the main thread.
    void ReadFromSystem();

    void SetTargetFrameRate(int framesPerSecond) { world.time.targetFrameRate = framesPerSecond; }
    int targetFrameRate() const { return world.time.targetFrameRate; }
    void Quit() { quitRequested = true; }
    void Fail() {                            // quits with a status that tells the caller it failed
        quitRequested = true;
        exitStatus = 1;
    }

    static constexpr double networkPollSeconds = 2;  // real time between polls
    NetworkWatcher network;                   // the polls' thread; tests give it a probe of their own

private:
    World& world;
    double lastPoll = 0;                      // real time of the last poll
};
