/*
 * Gate shapes a note while it is drawn; Finish needs the whole clip, since it scales by the
 * loudest sample.
 */
#include "content/audio/Synth.h"

#include <algorithm>

namespace Synth {

float Gate(double t, double length, double attack, double release) {
    // Catches a zero release too: nothing past length then reaches the division below.
    if (t < 0 || t >= length + release) return 0;
    if (t < attack) return float(t / attack);
    if (t < length) return 1;
    return float(1 - (t - length) / release);
}

void Finish(std::vector<float>& samples, float peak, double fadeSeconds) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // A silent clip stays silent instead of dividing by zero.
    if (loudest > 0)
        for (float& s : samples) s *= peak / loudest;
    // At most half the clip, so the two fades never overlap.
    const size_t fade = std::min(Frames(fadeSeconds), samples.size() / 2);
    for (size_t i = 0; i < fade; ++i) {
        const float k = float(i) / float(fade);
        samples[i] *= k;
        samples[samples.size() - 1 - i] *= k;
    }
}

}  // namespace Synth
