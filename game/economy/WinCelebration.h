#pragma once
// The short celebration of the win on the HUD ("You win!" in the player's language, the texts
// below the object it sits on): it pops up, pulses and fades away after a few seconds. Play goes on all the
// while: the time scale is left alone, the text takes no press, and it runs on real time, so the
// speed-up event does not shorten it.

#include "platform/scene/All.h"
#include "platform/tween/Tween.h"

#include <vector>

class WinCelebration final : public ComponentOf<WinCelebration> {
public:
    void Play();                              // from the start, also if it is still playing

    static constexpr float popSeconds = 0.6f;     // grows from nothing
    static constexpr float pulseSeconds = 3;      // beats while it stays
    static constexpr float fadeSeconds = 1;       // then fades and hides

private:
    void Hide();
    Tween shown;
    std::vector<float> opacities;             // of the texts as made, for a second play
};
