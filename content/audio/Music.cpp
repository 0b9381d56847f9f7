#include "content/audio/Music.h"

#include "content/audio/Synth.h"

namespace Music {

using namespace Synth;

namespace {

constexpr int hold = 0;   // the note before goes on
constexpr int rest = -1;

// The tune in eighths, a bar to a line: C, Am, F, G, C, Am, F then G, C.
constexpr int lead[bars * 8] = {
    76, 79, 84, 79, 76, hold, 74, 76,
    72, hold, 76, hold, 81, 79, 76, hold,
    77, hold, 81, hold, 84, 81, 77, 76,
    74, hold, 79, hold, 83, hold, 79, rest,
    76, 79, 84, 79, 76, hold, 74, 76,
    72, 76, 81, hold, 84, hold, 81, 79,
    77, 81, 84, hold, 83, 79, 74, 79,
    72, hold, hold, hold, rest, 67, 71, 74,
};

// Chord roots by half bar, and the three tones the arpeggio walks.
constexpr int roots[bars * 2] = {48, 48, 45, 45, 41, 41, 43, 43, 48, 48, 45, 45, 41, 43, 48, 48};
constexpr int third(int root) { return root == 45 ? 3 : 4; }  // A minor is the one minor chord

// Renders into a ring, so a note ringing past the last bar sounds at the start of the loop.
class Track {
public:
    explicit Track(size_t frames) : mix(frames, 0.0f) {}

    template <class Voice>
    void Add(double start, double seconds, Voice voice) {
        size_t at = Frames(start) % mix.size();
        for (size_t i = 0, n = Frames(seconds); i < n; ++i) {
            mix[at] += voice(double(i) * dt);
            if (++at == mix.size()) at = 0;
        }
    }
    std::vector<float> mix;
};

}  // namespace

std::vector<float> MainTheme() {
    const double beat = 60.0 / beatsPerMinute;
    const double eighth = beat / 2, sixteenth = beat / 4;
    Track track(Frames(mainThemeSeconds));

    for (int i = 0; i < bars * 8; ++i) {
        if (lead[i] <= 0) continue;
        int length = 1;
        while (i + length < bars * 8 && lead[i + length] == hold) ++length;
        const double seconds = length * eighth - 0.02;
        const double hz = Midi(lead[i]);
        Oscillator pulse;
        LowPass soften;
        track.Add(i * eighth, seconds + 0.03, [=](double t) mutable {
            const double vibrato = t > 0.2 ? 1 + 0.006 * std::sin(2 * pi * 5.5 * t) : 1;
            const float level = Gate(t, seconds, 0.005, 0.03) * (0.75f + 0.25f * Decay(t, 0.06));
            return 0.22f * soften(pulse.Square(hz * vibrato, 0.25), 4500) * level;
        });
    }

    for (int half = 0; half < bars * 2; ++half) {
        const int root = roots[half];
        const int tones[4] = {root + 24, root + 24 + third(root), root + 31, root + 36};
        for (int q = 0; q < 2; ++q) {  // bass: root, then fifth, a quarter each
            const double hz = Midi(q == 0 ? root : root + 7);
            Oscillator tri;
            track.Add(half * 2 * beat + q * beat, beat, [=](double t) mutable {
                return 0.3f * tri.Triangle(hz) * Gate(t, beat - 0.03, 0.003, 0.02);
            });
        }
        for (int s = 0; s < 8; ++s) {  // arpeggio in sixteenths, softly behind the tune
            const double hz = Midi(tones[s % 4]);
            Oscillator pulse;
            track.Add(half * 2 * beat + s * sixteenth, sixteenth, [=](double t) mutable {
                return 0.06f * pulse.Square(hz, 0.125) * Decay(t, 0.04) * Gate(t, sixteenth - 0.005, 0.002, 0.005);
            });
        }
    }

    Noise noise(97);
    for (int b = 0; b < bars * 4; ++b) {
        const double at = b * beat;
        if (b % 2 == 0) {
            Oscillator body;
            track.Add(at, 0.15, [=](double t) mutable {
                return 0.4f * body.Sine(Glide(150, 45, t, 0.1)) * Decay(t, 0.05);
            });
        } else {
            LowPass tone;
            track.Add(at, 0.15, [=, &noise](double t) mutable {
                const float n = noise.Next();
                return 0.16f * (n - 0.5f * tone(n, 1200)) * Decay(t, 0.045);
            });
        }
        LowPass hiss;  // hats on the off-beats
        track.Add(at + eighth, 0.04, [=, &noise](double t) mutable {
            const float n = noise.Next();
            return 0.07f * (n - hiss(n, 5000)) * Decay(t, 0.012);
        });
    }

    Finish(track.mix, 0.7f, 0.0);  // no fades: the loop has no edges
    return std::move(track.mix);
}

}  // namespace Music
