#include "app/DesktopClock.h"

#include <algorithm>
#include <cmath>

int DesktopClock::StepsFor(double elapsed) {
    if (!(elapsed > 0)) return 0;
    const double whole = std::round(elapsed / step);
    if (whole >= 1 && std::abs(elapsed - whole * step) < snapSeconds) elapsed = whole * step;
    owed += elapsed;
    // The small margin keeps a sum of exact steps from falling a hair short of a whole one.
    int steps = int(std::floor(owed / step + 1e-9));
    if (steps > mostSteps) {
        owed = 0;
        return mostSteps;
    }
    owed = std::max(0.0, owed - steps * step);
    return steps;
}
