#pragma once
// Sound samples held in memory: mono or stereo, interleaved, at any rate. A clip never changes
// once made, so sources, mixers and worlds share it freely.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioClip {
public:
    // A sample count that is not a whole number of frames loses its last partial frame.
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);
    AudioClip(std::string name, int channels, int frequency, const std::vector<int16_t>& samples);
    // A clip of that many frames whose samples were never drawn, for where nothing is heard: it
    // lasts as long as the drawn one, so play goes the same, and it sounds as silence.
    AudioClip(std::string name, int channels, int frequency, size_t frames);

    const std::string& name() const { return clipName; }
    int channels() const { return channelCount; }
    int frequency() const { return rate; }
    size_t samples() const { return frames; }               // per channel
    float length() const { return float(double(frames) / rate); }  // seconds
    const std::vector<float>& data() const { return values; }     // interleaved, -1 to 1; empty when not drawn
    bool drawn() const { return drawnFrames == frames; }

    // One sample of a channel (0 or 1; a mono clip answers the same for both), none past the end.
    float Sample(size_t frame, int channel) const {
        return frame < drawnFrames ? values[frame * size_t(channelCount) + size_t(channelCount > 1 ? channel : 0)] : 0.0f;
    }

private:
    std::string clipName;
    int channelCount;
    int rate;
    std::vector<float> values;
    size_t frames;
    size_t drawnFrames;                  // frames, or 0 when not drawn
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;
