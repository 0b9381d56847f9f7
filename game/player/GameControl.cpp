#include "game/player/GameControl.h"

#include "game/ads/AdsManager.h"
#include "game/core/Config.h"
#include "platform/ui/Button.h"

void GameControl::Start() {
    // The router lives in the boot scene; a game scene opened without it has no ads.
    AdsManager* ads = AdsManager::instance(world());
    RefreshAdBtn(ads && ads->IsLoaded());
    // A method action: it goes with this component, while the router lives on.
    if (ads) ads->RefreshAdBtn.AddListener(this, &GameControl::RefreshAdBtn);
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
