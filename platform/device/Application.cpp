#include "platform/device/Application.h"

#include "platform/device/SystemLanguage.h"

Application::Application(World& w) : world(w) { world.RunIn(Phase::Devices, this, SystemOrder::application); }

void Application::ReadFromSystem() {
    systemLanguage = SystemLanguage::FromEnvironment();
    internetReachability = NetworkStatus::Current();
    followSystemNetwork = true;
    lastPoll = world.time.unscaledTime();
}

void Application::Run(Phase) {
    if (!followSystemNetwork || world.time.unscaledTime() - lastPoll < networkPollSeconds) return;
    lastPoll = world.time.unscaledTime();
    internetReachability = NetworkStatus::Current();
}
