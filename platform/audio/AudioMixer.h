#pragma once
// Mixes clips into interleaved stereo floats at the output's rate: the voices of sources (by
// id, possibly looping) and one-shots, which end by themselves. Clips of another rate are
// resampled linearly. Not thread-safe: a device backend locks around every call.

#include "platform/audio/AudioClip.h"
#include "platform/base/Object.h"

#include <vector>

class AudioMixer {
public:
    explicit AudioMixer(int outputFrequency);

    void Start(ObjectId voice, AudioClipPtr clip, double position, bool loop, float volume);
    void Update(ObjectId voice, float volume, bool loop);
    void Stop(ObjectId voice);
    void PlayOneShot(AudioClipPtr clip, float volume);

    void Mix(float* stereo, int frames);  // overwrites frames * 2 values, each within -1 to 1
    size_t Sounding() const { return voices.size(); }
    int frequency() const { return outputRate; }

private:
    struct Voice {
        ObjectId id;                      // none for a one-shot
        AudioClipPtr clip;
        double cursor;                    // in clip frames
        double step;                      // clip frames per output frame
        float volume;
        bool loop;
    };
    Voice* Find(ObjectId voice);
    bool Render(Voice& voice, float* stereo, int frames);  // false once it has ended

    int outputRate;
    std::vector<Voice> voices;
};
