#pragma once
// The publisher's services (analytics and the like, on a phone). This build talks to no network:
// setting up records one log line and keeps nothing. Set up once per run; later calls do nothing.

#include "platform/scene/World.h"

class PublisherServices final : public WorldSystem {
public:
    explicit PublisherServices(World& world) : log(world.log) {}
    void Run(Phase) override {}

    void Initialize();
    bool initialized() const { return done; }

private:
    Log& log;
    bool done = false;
};
