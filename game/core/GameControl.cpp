#include "game/core/GameControl.h"

#include "game/core/Config.h"
#include "platform/ui/Button.h"

void GameControl::Start() {
    // The ads router will pass its IsLoaded here and subscribe RefreshAdBtn to its event.
    RefreshAdBtn(false);
}

void GameControl::RefreshAdBtn(bool isLoaded) {
    const bool usable = isLoaded || Config::isNotAd;
    for (const Ref<Button>& ref : btn) {
        Button* button = ref.Get();
        if (!button) continue;
        button->interactable = usable;
        if (Transform* marker = button->transform()->GetChild(button->transform()->childCount() - 1))
            marker->gameObject()->SetActive(!usable);
    }
}
