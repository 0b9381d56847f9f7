/*
 * Mixes playing clips into a stereo buffer, with a cursor per voice that counts in frames of its
 * own clip. Start, Update and Stop find a voice by id, PlayOneShot adds one under the empty id,
 * and Mix renders the voices, drops those that have ended and limits the sum.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

AudioMixer::AudioMixer(int outputFrequency) : outputRate(outputFrequency > 0 ? outputFrequency : 44100) {
    voices.reserve(64);
}

AudioMixer::Voice* AudioMixer::Find(ObjectId voice) {
    for (Voice& v : voices)
        if (v.id == voice) return &v;
    return nullptr;
}

void AudioMixer::Start(ObjectId voice, AudioClipPtr clip, double position, bool loop, float volume) {
    // An empty clip has no frames to wrap or blend over, so it stops the voice and does not reach
    // Render.
    if (!clip || clip->samples() == 0) return Stop(voice);
    // A 22050 Hz clip at 44100 Hz output moves on 0.5 clip frames per output frame.
    const double step = double(clip->frequency()) / outputRate;
    const double cursor = std::clamp(position * clip->frequency(), 0.0, double(clip->samples()));
    if (Voice* v = Find(voice)) *v = {voice, std::move(clip), cursor, step, volume, loop};
    else voices.push_back({voice, std::move(clip), cursor, step, volume, loop});
}

void AudioMixer::Update(ObjectId voice, float volume, bool loop) {
    if (Voice* v = Find(voice)) {
        v->volume = volume;
        v->loop = loop;
    }
}

void AudioMixer::Stop(ObjectId voice) {
    voices.erase(std::remove_if(voices.begin(), voices.end(), [voice](const Voice& v) { return v.id == voice; }),
                 voices.end());
}

void AudioMixer::PlayOneShot(AudioClipPtr clip, float volume) {
    if (!clip || clip->samples() == 0) return;
    const double step = double(clip->frequency()) / outputRate;
    voices.push_back({ObjectId{}, std::move(clip), 0.0, step, volume, false});
}

void AudioMixer::Mix(float* stereo, int frames) {
    std::fill(stereo, stereo + 2 * size_t(std::max(frames, 0)), 0.0f);
    // Render both adds the voice's sound and tells whether it goes on, so mixing and removal share
    // one pass.
    voices.erase(std::remove_if(voices.begin(), voices.end(), [&](Voice& v) { return !Render(v, stereo, frames); }),
                 voices.end());
    for (int i = 0; i < 2 * frames; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

bool AudioMixer::Render(Voice& v, float* stereo, int frames) {
    const AudioClip& clip = *v.clip;
    const size_t length = clip.samples();
    for (int i = 0; i < frames; ++i) {
        if (v.cursor >= double(length)) {
            if (!v.loop) return false;
            // Keeps the part past the end: in a loop of 100 frames, 100.5 goes on at 0.5, so the
            // seam does not shift the timing.
            v.cursor = std::fmod(v.cursor, double(length));
        }
        const size_t at = size_t(v.cursor);
        // Without a loop, the frame after the last one reads as 0, so the end blends into silence.
        const size_t next = at + 1 < length ? at + 1 : (v.loop ? 0 : length);  // a loop blends into its start
        const float t = float(v.cursor - double(at));
        for (int channel = 0; channel < 2; ++channel) {
            const float a = clip.Sample(at, channel);
            const float b = clip.Sample(next, channel);
            stereo[2 * i + channel] += (a + (b - a) * t) * v.volume;
        }
        v.cursor += v.step;
    }
    return v.loop || v.cursor < double(length);
}
