#pragma once
// Game time follows the global time scale; real (unscaled) time does not. Physics steps take
// a fixed 0.02 s of game time each, as many as the elapsed game time asks.

#include "platform/time/Ticks.h"

class Clock {
public:
    float timeScale = 1;                    // 0 freezes game time; 1.5 is the speed-up
    float maximumDeltaTime = 1.0f / 3.0f;   // a long hitch advances game time by this much at most
    int targetFrameRate = -1;               // asked by the game; front ends pace to it

    // While held, game time stands still and real time runs on; the time scale is left alone.
    // Full-screen overlays (an ad) hold it, as a phone pauses the game under them. Holds nest.
    void HoldGameTime() { ++gameTimeHolds; }
    void ReleaseGameTime() { gameTimeHolds -= gameTimeHolds > 0 ? 1 : 0; }
    bool gameTimeHeld() const { return gameTimeHolds > 0; }

    // Read by components.
    float deltaTime() const { return inFixedStep ? fixedDeltaTime() : float(TicksToSeconds(frameGameTicks)); }
    float unscaledDeltaTime() const { return float(TicksToSeconds(frameRealTicks)); }
    float time() const { return float(TicksToSeconds(inFixedStep ? fixedTicks : gameTicks)); }
    float unscaledTime() const { return float(TicksToSeconds(realTicks)); }
    float fixedDeltaTime() const { return float(TicksToSeconds(fixedStepTicks)); }
    int frameCount() const { return frames; }
    Ticks GameTicks() const { return gameTicks; }
    Ticks RealTicks() const { return realTicks; }

    // Driven by the world's frame.
    void BeginFrame(double realSeconds);
    bool NextFixedStep();                   // true while another physics step is due
    void EndFixedSteps() { inFixedStep = false; }

private:
    Ticks realTicks = 0;
    Ticks gameTicks = 0;
    Ticks fixedTicks = 0;                   // game time reached by physics steps
    Ticks frameRealTicks = 0;
    Ticks frameGameTicks = 0;
    double gameRemainder = 0;               // sub-tick game time carried to the next frame
    double realRemainder = 0;               // sub-tick real time carried to the next frame
    static constexpr double maxFrameSeconds = 86'400;  // a longer frame (a clock jump) counts as a day
    Ticks fixedStepTicks = 20'000;
    int frames = 0;
    int gameTimeHolds = 0;
    bool inFixedStep = false;
};
