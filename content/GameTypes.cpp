#include "content/GameTypes.h"

#include "content/Catalog.h"
#include "game/core/GameControl.h"
#include "game/core/Save.h"
#include "game/economy/BlindBoxManager.h"
#include "game/economy/UIManager.h"
#include "game/meta/EventManager.h"
#include "game/meta/MissionManager.h"
#include "game/meta/SignIn.h"
#include "game/player/DragBgController.h"
#include "game/player/DragController.h"
#include "game/player/FailWait.h"
#include "game/player/Ordinary.h"
#include "game/player/ParticleCollisionInstance.h"
#include "game/player/PlayerManager.h"
#include "game/player/PoliceManager.h"
#include "game/player/Projectile.h"
#include "game/world/Bed.h"
#include "game/world/Disappear.h"
#include "game/world/Fence.h"
#include "game/world/Good.h"

void AddGameTypes(Catalog& c) {
    // game/core
    c.AddComponent<Save>();
    c.AddComponent<GameControl>();
    // game/economy
    c.AddComponent<UIManager>();
    c.AddComponent<BlindBoxManager>();
    // game/world
    c.AddComponent<Good>();
    c.AddComponent<Bed>();
    c.AddComponent<Fence>();
    c.AddComponent<Disappear>();
    // game/player
    c.AddComponent<PlayerManager>();
    c.AddComponent<Ordinary>();
    c.AddComponent<PoliceManager>();
    c.AddComponent<Projectile>();
    c.AddComponent<ParticleCollisionInstance>();
    c.AddComponent<FailWait>();
    c.AddComponent<DragController>();
    c.AddComponent<DragBgController>();
    // game/meta
    c.AddComponent<EventManager>();
    c.AddComponent<SignIn>();
    c.AddComponent<MissionManager>();
}
