#include "game/meta/EventBtn.h"

#include "game/core/AudioManager.h"

void EventBtn::EventBtnOnclick() {
    // Gone at the end of the frame: a second tap before then must not free its type twice.
    if (gameObject()->IsDoomed()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound("Click");
    EventManager* events = EventManager::Instance();
    if (!events) return;
    events->ShowEventPanel(thisEventType);
    events->ReturnEventBtn(this);
    world().Destroy(gameObject());
}
