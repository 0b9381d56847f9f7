/*
 * Renders each effect sample by sample from oscillators, seeded noise, envelopes and filters. An
 * effect sets up its generators as locals and hands Draw a lambda that holds them by reference;
 * Draw runs it over the whole clip before returning, so the locals outlive every use. The
 * generators carry phase or filter state from one sample to the next, so a voice must run once per
 * sample, in time order. Fixed noise seeds and fresh generators on each call make repeated renders
 * start from the same state.
 */
#include "content/audio/SoundEffects.h"

#include "content/audio/Synth.h"

#include <algorithm>

namespace SoundEffects {

using namespace Synth;

namespace {

// Calls voice(t) for every sample of a clip of the given length.
template <class Voice>
std::vector<float> Draw(double seconds, float peak, Voice voice) {
    std::vector<float> out(Frames(seconds));
    for (size_t i = 0; i < out.size(); ++i) out[i] = voice(double(i) * dt);
    // Voices may sum past 1, as Gun's do; only the balance between their parts matters, since the
    // clip is scaled to peak here.
    Finish(out, peak);
    return out;
}

}  // namespace

std::vector<float> Click() {
    Oscillator tone;
    Noise noise(11);
    LowPass soften;
    return Draw(clickSeconds, 0.6f, [&](double t) {
        const float body = tone.Sine(1800) * Decay(t, 0.008);
        const float tick = noise.Next() * Decay(t, 0.0015);
        return soften(0.8f * body + 0.4f * tick, 7000);
    });
}

std::vector<float> Coin() {
    Oscillator square, sine;
    LowPass soften;
    return Draw(coinSeconds, 0.55f, [&](double t) {
        // Both notes share the oscillators, so the phase runs on across the change of pitch; the
        // second note's decay counts from 0.07 s and so starts at full level.
        const bool second = t >= 0.07;
        const double hz = second ? 1318.5 : 987.77;  // B5, then E6
        const float level = second ? Decay(t - 0.07, 0.13) : Gate(t, 0.07, 0.003, 0.0);
        return soften((0.45f * square.Square(hz) + 0.55f * sine.Sine(hz)) * level, 6000);
    });
}

std::vector<float> Energy() {
    Oscillator root, fifth;
    return Draw(energySeconds, 0.5f, [&](double t) {
        const double hz = Glide(500, 1500, t, 0.15);
        // Swings the level between 0.5 and 1, 32 times a second.
        const float shimmer = float(0.75 + 0.25 * std::sin(2 * pi * 32 * t));
        const float level = Gate(t, 0.15, 0.005, 0.0) + (t >= 0.15 ? Decay(t - 0.15, 0.05) : 0.0f);
        return (root.Sine(hz) + 0.35f * fifth.Sine(hz * 1.5)) * shimmer * level;
    });
}

std::vector<float> Die() {
    Oscillator tri, square;
    LowPass soften;
    return Draw(dieSeconds, 0.55f, [&](double t) {
        const double hz = Glide(440, 110, t, 0.85) * (1 + 0.03 * std::sin(2 * pi * 7 * t));
        // The gate's 0.75 s and its 0.15 s release add up to dieSeconds; change them together.
        const float level = Gate(t, 0.75, 0.01, 0.15);
        return soften((0.7f * tri.Triangle(hz) + 0.3f * square.Square(hz)) * level, 2500);
    });
}

std::vector<float> Gun() {
    Noise noise(23);
    LowPass muffle;
    Oscillator body;
    return Draw(gunSeconds, 0.8f, [&](double t) {
        // One draw per sample feeds both blast and crack; a second Next() would advance the noise
        // and change the sound.
        const float n = noise.Next();
        const float blast = muffle(n, Glide(6000, 500, t, 0.2)) * Decay(t, 0.05);
        const float crack = n * Decay(t, 0.004);
        const float thump = body.Sine(Glide(160, 50, t, 0.12)) * Decay(t, 0.06);
        return 1.2f * blast + 0.5f * crack + 0.8f * thump;
    });
}

std::vector<float> Stone() {
    Oscillator body;
    Noise noise(37);
    LowPass dull;
    BandPass grit;
    return Draw(stoneSeconds, 0.75f, [&](double t) {
        const float n = noise.Next();
        const float thud = body.Sine(Glide(110, 45, t, 0.15)) * Decay(t, 0.09);
        const float rumble = dull(n, 800) * Decay(t, 0.04);
        // The 2000 Hz centre stays under BandPass's stable limit, about 3675 Hz at this rate.
        const float crunch = grit(n, 2000, 0.8f) * Decay(t, 0.02);
        return thud + 1.5f * rumble + 0.4f * crunch;
    });
}

std::vector<float> Fall() {
    Oscillator square;
    LowPass soften;
    return Draw(fallSeconds, 0.5f, [&](double t) {
        const double hz = Glide(900, 180, t, 0.25);
        return soften(square.Square(hz, 0.25) * Decay(t, 0.12), 4000);
    });
}

std::vector<float> FrostImpact() {
    struct Partial {
        double hz, tau;
        float level;
    };
    // Higher partials die away sooner. The loop below and the rings array both count four, so a
    // new partial must change those too.
    static constexpr Partial partials[] = {{1250, 0.25, 0.5f}, {2710, 0.18, 0.35f}, {3930, 0.12, 0.25f},
                                           {5210, 0.08, 0.2f}};
    Oscillator rings[4], low;
    Noise noise(41);
    LowPass body;
    return Draw(frostImpactSeconds, 0.7f, [&](double t) {
        const float n = noise.Next();
        const float burst = (n - body(n, 1500)) * Decay(t, 0.03);  // high-passed
        float ring = 0;
        for (int i = 0; i < 4; ++i)
            ring += rings[i].Sine(partials[i].hz) * partials[i].level * Decay(t, partials[i].tau);
        const float thump = low.Sine(90) * Decay(t, 0.05);
        return burst + ring + 0.6f * thump;
    });
}

std::vector<float> Hit() {
    Oscillator body;
    Noise noise(53);
    LowPass dull;
    return Draw(hitSeconds, 0.75f, [&](double t) {
        const float punch = body.Sine(Glide(180, 60, t, 0.08)) * Decay(t, 0.045);
        const float slap = dull(noise.Next(), 1500) * Decay(t, 0.025);
        return punch + 1.5f * slap;
    });
}

std::vector<float> Arms() {
    Oscillator square, ring;
    LowPass soften;
    return Draw(armsSeconds, 0.5f, [&](double t) {
        const double hz = t < 0.12 ? 220 : 165;  // A3, then E3
        // The first note's 0.11 s and 0.01 s release end just as the second begins at 0.12 s; the
        // second is over by 0.33 s, inside the clip.
        const float level = t < 0.12 ? Gate(t, 0.11, 0.004, 0.01) : Gate(t - 0.12, 0.15, 0.004, 0.06);
        const float clank = ring.Sine(1800) * Decay(t, 0.05);
        // The clank is added after the filter, so the low-pass doesn't dull it.
        return soften(square.Square(hz) * level, 2500) + 0.3f * clank;
    });
}

std::vector<float> Drift() {
    Oscillator tri;
    return Draw(driftSeconds, 0.45f, [&](double t) { return tri.Triangle(Glide(1000, 1400, t, 0.03)) * Decay(t, 0.02); });
}

std::vector<float> Show() {
    Noise noise(67);
    BandPass sweep;
    return Draw(showSeconds, 0.6f, [&](double t) {
        // Half a sine over 0.7 s, which must match showSeconds: squared, it rises from zero to its
        // top at 0.35 s and sinks back to zero at the end.
        const double swell = std::sin(pi * t / 0.7);
        return sweep(noise.Next(), Glide(300, 3000, t, 0.7), 0.35f) * float(swell * swell);
    });
}

std::vector<float> LevelUp() {
    static constexpr int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    Oscillator lead, under, chordE, chordG;
    LowPass soften;
    return Draw(levelUpSeconds, 0.6f, [&](double t) {
        // Steps last 0.1 s and the last one holds: t = 0.25 gives step 2, note 79, started at 0.2
        // s. Without the min, later samples would index past the four notes.
        const int step = std::min(3, int(t / 0.1));
        const double start = step * 0.1;
        const bool last = step == 3;
        const double vibrato = last && t > 0.45 ? 1 + 0.01 * std::sin(2 * pi * 6 * t) : 1;
        const double hz = Midi(notes[step]) * vibrato;
        const float level = last ? Gate(t - start, 0.55, 0.005, 0.35) : Gate(t - start, 0.09, 0.005, 0.01);
        float s = 0.6f * lead.Square(hz) + 0.4f * under.Triangle(hz / 2);
        // The chord's oscillators first advance on the last note, so they enter there at phase
        // zero.
        if (last) s += 0.25f * (chordE.Triangle(Midi(76)) + chordG.Triangle(Midi(79)));
        return soften(s * level, 5000);
    });
}

}  // namespace SoundEffects
