#pragma once
// What the game asks of the device: its language, its network, its back button, quitting.
// Front ends fill it from the operating system; tests set it directly.

#include "platform/scene/World.h"

#include <string>

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class Application final : public WorldSystem {
public:
    explicit Application(World&) {}
    void Run(Phase) override {}

    std::string systemLanguage = "English";  // names as "ChineseSimplified", "ChineseTraditional", "Chinese", "English", "Japanese"
    NetworkReachability internetReachability = NetworkReachability::ViaLocalAreaNetwork;
    bool backButtonLeavesApp = false;
    bool quitRequested = false;

    void Quit() { quitRequested = true; }
};
