#pragma once
// Sound on the device through SDL2's own audio device. Every voice and one-shot is mixed by
// AudioMixer in the device's callback, so play positions, loops and rates stay under the engine's
// control (and no decoder library is loaded for sounds the game draws itself).
// When no device opens (no sound card, SDL_AUDIODRIVER unusable) it logs one line and stays
// silent; the game runs on.

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"
#include "platform/base/Log.h"

#include <cstdint>
#include <mutex>
#include <vector>

class SdlAudioBackend final : public AudioBackend {
public:
    explicit SdlAudioBackend(Log& log, int frequency = 44100);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool IsOpen() const { return open; }
    size_t Sounding();                   // voices and one-shots still in the mix

    void StartVoice(ObjectId voice, AudioClipPtr clip, double position, bool loop, float volume) override;
    void UpdateVoice(ObjectId voice, float volume, bool loop) override;
    void StopVoice(ObjectId voice) override;
    void PlayOneShot(AudioClipPtr clip, float volume) override;
    void SetPaused(bool paused) override;
    bool Audible() const override { return open; }

private:
    static void Fill(void* self, uint8_t* stream, int bytes);  // on the audio thread

    std::mutex lock;                     // between the game's thread and the audio thread
    AudioMixer mixer;
    std::vector<float> scratch;          // audio thread only
    uint32_t device = 0;                 // SDL_AudioDeviceID; 0: none open
    bool open = false;
    bool paused = false;                 // under lock: the callback mixes nothing and moves nothing
};
