#include "app/driver/GameSession.h"

#include "game/core/ObjectPool.h"
#include "platform/locale/LocalClock.h"

GameSession::GameSession(WorldOptions options, std::function<void(World&)> prepare)
    : options(std::move(options)), prepare(std::move(prepare)) {
    Make();
}

GameSession::~GameSession() { End(); }

void GameSession::Make() {
    ObjectPool::ResetInstance();
    current = std::make_unique<World>(options);
    if (prepare) prepare(*current);
    player = std::make_unique<GameDriver>(*current);
}

void GameSession::End() {
    player.reset();
    current.reset();
    ObjectPool::ResetInstance();
}

bool GameSession::Boot() { return player->Boot(); }

void GameSession::Start() {
    fromFirstFrame = true;
    player->Start();
}

bool GameSession::Restart() {
    // A relaunch finds the device's clock where it was, not back at the run's start.
    const LocalDateTime now = current->Get<LocalClock>().Now();
    End();
    Make();
    current->Get<LocalClock>().SetLocal(now);
    if (fromFirstFrame) {
        player->Start();
        return true;
    }
    return Boot();
}
