#include "platform/time/Clock.h"

#include <algorithm>

void Clock::BeginFrame(double realSeconds) {
    ++frames;
    frameRealTicks = std::max<Ticks>(0, SecondsToTicks(realSeconds));
    realTicks += frameRealTicks;
    const double scale = gameTimeHeld() ? 0.0 : std::max(0.0f, timeScale);
    const double scaled = double(frameRealTicks) * scale + gameRemainder;
    Ticks step = Ticks(scaled);
    gameRemainder = scaled - double(step);
    const Ticks cap = SecondsToTicks(maximumDeltaTime);
    if (step > cap) {
        step = cap;
        gameRemainder = 0;
    }
    frameGameTicks = step;
    gameTicks += step;
}

bool Clock::NextFixedStep() {
    if (fixedTicks + fixedStepTicks > gameTicks) {
        inFixedStep = false;
        return false;
    }
    fixedTicks += fixedStepTicks;
    inFixedStep = true;
    return true;
}
