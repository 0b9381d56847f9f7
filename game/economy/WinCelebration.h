#pragma once
// The short celebration of the win on the HUD text it sits on ("You win!" in the player's
// language): the text pops up, pulses and fades away after a few seconds. Play goes on all the
// while: the time scale is left alone, the text takes no press, and it runs on real time, so the
// speed-up event does not shorten it.

#include "platform/scene/All.h"
#include "platform/tween/Tween.h"

class WinCelebration final : public ComponentOf<WinCelebration> {
public:
    void Play();                              // from the start, also if it is still playing

    static constexpr float popSeconds = 0.6f;     // grows from nothing
    static constexpr float pulseSeconds = 3;      // beats while it stays
    static constexpr float fadeSeconds = 1;       // then fades and hides

private:
    void Hide();
    Tween shown;
};
