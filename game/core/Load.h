#pragma once
// The loading scene's loader. At creation it sets up the publisher services; from its first frame
// it loads the game scene in the background with the switch-over held back, and shows the
// progress on a bar and in a percentage. Once the load reaches 90 % the bar shows full and
// "100%" for one second of game time, then the switch-over is allowed.

#include "platform/scene/All.h"
#include "platform/time/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Load final : public ComponentOf<Load> {
public:
    Ref<Image> progress;                      // the bar, filled 0 to 1
    Ref<Text> text;                           // the percentage

    static constexpr const char* gameScene = "Tutorial";
    static constexpr float readyProgress = 0.9f;  // a held load reports this once built

    FIELDS(Load, progress, text)

protected:
    void Awake() override;                    // the publisher services' set-up
    void Start() override;

private:
    Routine Loading();
    void Show(float fill, int percent);
};
