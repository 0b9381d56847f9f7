#include "content/GameTypes.h"

#include "content/Catalog.h"
#include "game/core/Save.h"

void AddGameTypes(Catalog& c) {
    // game/core
    c.AddComponent<Save>();
}
