#include "platform/time/Clock.h"

#include <algorithm>
#include <cmath>

void Clock::BeginFrame(double realSeconds) {
    ++frames;
    // Whole ticks of real time, the fraction carried, so that frames of 1/60 s add up exactly.
    const double exact = std::isfinite(realSeconds) && realSeconds > 0
                             ? std::min(realSeconds, maxFrameSeconds) * double(TicksPerSecond) + realRemainder
                             : realRemainder;
    // Rounded, not cut: 0.02 s is 19999.999... microseconds in a double and must give 20000.
    frameRealTicks = std::max<Ticks>(0, Ticks(std::llround(exact)));
    realRemainder = exact - double(frameRealTicks);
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
