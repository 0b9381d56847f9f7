#include "app/driver/GameSession.h"

#include "game/core/ObjectPool.h"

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

bool GameSession::Restart() {
    End();
    Make();
    return Boot();
}
