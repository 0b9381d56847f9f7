#pragma once
// The random timed events. The rest of its behaviour comes with the meta subsystem.

#include "game/core/Singleton.h"

class EventManager : public Singleton<EventManager> {
public:
    bool isDouble = false;                    // resource payouts of characters and nodes are doubled
};
