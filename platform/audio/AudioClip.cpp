/*
 * Builds clips along two paths: from samples, with 16-bit ones turned into floats first, or from a
 * bare length that leaves the sample array empty.
 */
#include "platform/audio/AudioClip.h"

#include <cassert>

namespace {

// Where asserts are compiled out, a count other than 2 becomes mono, so the divisions by it below
// never meet 0.
int ValidChannels(int channels) {
    assert(channels == 1 || channels == 2);
    return channels == 2 ? 2 : 1;
}

std::vector<float> FromPcm16(const std::vector<int16_t>& samples) {
    std::vector<float> out(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    for (size_t i = 0; i < samples.size(); ++i) out[i] = float(samples[i]) / 32768.0f;
    return out;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : clipName(std::move(name)), channelCount(ValidChannels(channels)), rate(frequency > 0 ? frequency : 44100),
      values(std::move(samples)) {
    assert(frequency > 0);
    // Seven stereo values keep six, giving 3 frames.
    values.resize(values.size() - values.size() % size_t(channelCount));
    frames = values.size() / size_t(channelCount);
    drawnFrames = frames;
}

AudioClip::AudioClip(std::string name, int channels, int frequency, size_t length)
    : clipName(std::move(name)), channelCount(ValidChannels(channels)), rate(frequency > 0 ? frequency : 44100),
      frames(length), drawnFrames(0) {
    assert(frequency > 0);
}

AudioClip::AudioClip(std::string name, int channels, int frequency, const std::vector<int16_t>& samples)
    : AudioClip(std::move(name), channels, frequency, FromPcm16(samples)) {}
