#include "platform/device/Application.h"

#include "platform/device/SystemLanguage.h"

Application::Application(World& w) : world(w) { world.RunIn(Phase::Devices, this, SystemOrder::application); }

void Application::ReadFromSystem() {
    systemLanguage = SystemLanguage::FromEnvironment();
    internetReachability = network.PollNow();  // once, at start-up, so the first frame knows
    followSystemNetwork = true;
    lastPoll = world.time.unscaledTime();
}

// The answer of the last poll lands here, at the same point of every frame, never in between.
void Application::Run(Phase) {
    if (!followSystemNetwork) return;
    if (const auto answer = network.Take()) internetReachability = *answer;
    if (world.time.unscaledTime() - lastPoll < networkPollSeconds) return;
    lastPoll = world.time.unscaledTime();
    network.Request();
}
