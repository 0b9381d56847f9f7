#pragma once
// Small tools to draw the game's sounds in code, all at one rate: oscillators that keep their
// phase while the pitch glides, seeded noise, envelopes and simple filters.

#include <cmath>
#include <cstdint>
#include <vector>

namespace Synth {

inline constexpr int rate = 22050;
inline constexpr double pi = 3.14159265358979323846;
inline constexpr double dt = 1.0 / rate;

inline size_t Frames(double seconds) { return size_t(seconds * rate + 0.5); }
inline double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Exponential glide from a to b over length seconds, then held at b.
inline double Glide(double a, double b, double t, double length) {
    return t >= length ? b : a * std::pow(b / a, t / length);
}
inline float Decay(double t, double tau) { return float(std::exp(-t / tau)); }
// A gate of length seconds with linear attack and release ramps (release after the gate).
float Gate(double t, double length, double attack, double release);

class Oscillator {
public:
    float Sine(double hz) { return float(std::sin(2 * pi * Advance(hz))); }
    float Square(double hz, double duty = 0.5) { return Advance(hz) < duty ? 1.0f : -1.0f; }
    float Triangle(double hz) {
        const double p = Advance(hz);
        return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    }

private:
    double Advance(double hz) {  // the phase before this sample, 0 to 1
        const double p = phase;
        phase += hz * dt;
        phase -= std::floor(phase);
        return p;
    }
    double phase = 0;
};

class Noise {
public:
    explicit Noise(uint32_t seed = 0x9E3779B9u) : state(seed ? seed : 1) {}
    float Next() {  // white, -1 to 1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state;
};

class LowPass {
public:
    float operator()(float x, double cutoffHz) {
        if (cutoffHz != cutoff) {  // most callers hold the cutoff: skip the exp
            cutoff = cutoffHz;
            a = float(1 - std::exp(-2 * pi * cutoffHz * dt));
        }
        y += a * (x - y);
        return y;
    }

private:
    double cutoff = -1;
    float a = 0;
    float y = 0;
};

// Chamberlin state-variable filter; stable below about a sixth of the rate.
class BandPass {
public:
    float operator()(float x, double centreHz, float damping = 0.5f) {
        const float f = float(2 * std::sin(pi * centreHz * dt));
        low += f * band;
        const float high = x - low - damping * band;
        band += f * high;
        return band;
    }

private:
    float low = 0, band = 0;
};

// Scales to the given peak and fades the first and last few milliseconds, so no clip clicks.
void Finish(std::vector<float>& samples, float peak, double fadeSeconds = 0.002);

}  // namespace Synth
