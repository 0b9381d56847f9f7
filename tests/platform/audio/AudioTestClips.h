#pragma once
// Clips for the audio tests: a sine of any length at a low rate, so lengths are exact.

#include "platform/audio/AudioClip.h"

#include <cmath>
#include <string>
#include <vector>

inline AudioClipPtr TestTone(std::string name, double seconds, int frequency = 1000) {
    std::vector<float> samples(size_t(seconds * frequency + 0.5));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * float(std::sin(0.2 * double(i)));
    return std::make_shared<const AudioClip>(std::move(name), 1, frequency, std::move(samples));
}
