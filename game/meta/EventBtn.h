#pragma once
// One event button in the HUD's strip; its tap opens the event window for its type.

#include "game/meta/EventManager.h"

class EventBtn final : public ComponentOf<EventBtn> {
public:
    void EventBtnOnclick();            // bound to the button's tap in the template

    EventManager::EventType thisEventType = EventManager::EventType::Accelerate;  // set when made
};
