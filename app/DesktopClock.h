#pragma once
// How many steps of 1/60 s the desktop game plays in a shown frame, from the real time the frame
// took. Every step is exactly 1/60 s, as headless and in a script, so that a recorded session
// replays frame for frame. A frame within a millisecond of a whole number of steps counts as that
// number (the jitter of vsync and of sleeps), so a 60 Hz screen plays one step a frame, never a
// doubled one now and then; the rest is owed to the next frame, so a slow machine keeps pace with
// real time. A long stall (a breakpoint, a dragged window) is not played all at once.

class DesktopClock {
public:
    static constexpr double step = 1.0 / 60.0;
    static constexpr double snapSeconds = 0.001;
    static constexpr int mostSteps = 6;       // 0.1 s

    int StepsFor(double elapsedSeconds);
    void Forget() { owed = 0; }               // the time away is not played (focus regained)
    double owedSeconds() const { return owed; }

private:
    double owed = 0;
};
