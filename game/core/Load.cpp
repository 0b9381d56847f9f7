#include "game/core/Load.h"

#include "platform/publisher/PublisherServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

void Load::Awake() { world().Get<PublisherServices>().Initialize(); }

void Load::Start() { StartCoroutine(Loading()); }

Routine Load::Loading() {
    co_await WaitForEndOfFrame{};
    SceneLoad load = world().LoadSceneAsync(gameScene);
    load.SetAllowSceneActivation(false);
    // While the switch-over has not happened, the bar follows the load again, so a switch that
    // takes longer than a frame shows "100%" for another second and is allowed again.
    while (!load.isDone()) {
        // In float throughout: 0.9f * 100 is 90, where in double it would be 89.99...
        const float value = load.progress();
        Show(value, int(value * 100.0f));
        if (value >= readyProgress) {
            Show(1, 100);
            co_await WaitForSeconds{1};
            load.SetAllowSceneActivation(true);
        }
        co_await NextFrame{};
    }
}

void Load::Show(float fill, int percent) {
    if (progress) progress->SetFillAmount(fill);
    if (text) text->text = std::to_string(percent) + "%";
}
