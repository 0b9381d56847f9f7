#include "game/meta/EventBtn.h"

#include "game/core/AudioManager.h"

void EventBtn::EventBtnOnclick() {
    EventManager* events = EventManager::Instance(world());
    // A second tap in the same frame finds it out of the strip already: its type is freed once.
    if (!events || !events->ReturnEventBtn(this)) return;
    if (AudioManager* audio = AudioManager::Instance(world())) audio->PlaySound("Click");
    events->ShowEventPanel(thisEventType);
}
