#include "app/driver/GameSession.h"

#include "platform/locale/LocalClock.h"

GameSession::GameSession(WorldOptions options, std::function<void(World&)> prepare, FramePlayer* player)
    : options(std::move(options)), prepare(std::move(prepare)), view(player) {
    Make();
}

GameSession::~GameSession() { End(); }

void GameSession::Make() {
    current = std::make_unique<World>(options);
    if (prepare) prepare(*current);
    player = std::make_unique<GameDriver>(*current, 1.0 / 60.0, view);
}

void GameSession::End() {
    if (attached) view->Detach();
    attached = false;
    player.reset();
    current.reset();
}

bool GameSession::Show() {
    // Shown from its first frame, the loading scene included; a level that cannot be built has
    // been refused before this, so no window opens for it.
    if (view && !attached) {
        viewProblem.clear();
        attached = view->Attach(*current, viewProblem);
    }
    return !view || attached;
}

bool GameSession::Boot() { return Show() && player->Boot(); }

bool GameSession::Start() {
    fromFirstFrame = true;
    if (!Show()) return false;
    player->Start();
    return true;
}

bool GameSession::Restart() {
    // A relaunch finds the device's clock where it was, not back at the run's start.
    const LocalDateTime now = current->Get<LocalClock>().Now();
    End();
    Make();
    current->Get<LocalClock>().SetLocal(now);
    return fromFirstFrame ? Start() : Boot();
}
