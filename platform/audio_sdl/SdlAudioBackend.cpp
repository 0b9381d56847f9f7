#include "platform/audio_sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

namespace {

constexpr int outputChannels = 2;
constexpr int bufferFrames = 1024;     // about 23 ms at 44.1 kHz

}  // namespace

SdlAudioBackend::SdlAudioBackend(Log& log, int frequency) : mixer(frequency), scratch(2 * bufferFrames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning(std::string("no sound: ") + SDL_GetError());
        return;
    }
    // No format changes allowed: SDL converts, and the hook always sees signed 16-bit stereo.
    if (Mix_OpenAudioDevice(mixer.frequency(), AUDIO_S16SYS, outputChannels, bufferFrames, nullptr, 0) != 0) {
        log.Warning(std::string("no sound: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open = true;
    Mix_HookMusic(&SdlAudioBackend::Hook, this);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open) return;
    Mix_HookMusic(nullptr, nullptr);  // returns once the hook can no longer run
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Hook(void* self, uint8_t* stream, int bytes) {
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    const int frames = bytes / int(outputChannels * sizeof(int16_t));
    if (backend.scratch.size() < size_t(2 * frames)) backend.scratch.resize(size_t(2 * frames));
    {
        std::lock_guard<std::mutex> guard(backend.lock);
        if (backend.paused) return;
        backend.mixer.Mix(backend.scratch.data(), frames);
    }
    // The mixer cleared the stream before the hook; the sum saturates rather than wraps.
    auto* out = reinterpret_cast<int16_t*>(stream);
    for (int i = 0; i < 2 * frames; ++i) {
        const int sum = int(out[i]) + int(backend.scratch[size_t(i)] * 32767.0f);
        out[i] = int16_t(std::clamp(sum, -32768, 32767));
    }
}

size_t SdlAudioBackend::Sounding() {
    std::lock_guard<std::mutex> guard(lock);
    return mixer.Sounding();
}

void SdlAudioBackend::StartVoice(ObjectId voice, AudioClipPtr clip, double position, bool loop, float volume) {
    if (!open) return;
    std::lock_guard<std::mutex> guard(lock);
    mixer.Start(voice, std::move(clip), position, loop, volume);
}

void SdlAudioBackend::UpdateVoice(ObjectId voice, float volume, bool loop) {
    if (!open) return;
    std::lock_guard<std::mutex> guard(lock);
    mixer.Update(voice, volume, loop);
}

void SdlAudioBackend::StopVoice(ObjectId voice) {
    if (!open) return;
    std::lock_guard<std::mutex> guard(lock);
    mixer.Stop(voice);
}

void SdlAudioBackend::SetPaused(bool value) {
    std::lock_guard<std::mutex> guard(lock);
    paused = value;
}

void SdlAudioBackend::PlayOneShot(AudioClipPtr clip, float volume) {
    if (!open) return;
    std::lock_guard<std::mutex> guard(lock);
    mixer.PlayOneShot(std::move(clip), volume);
}
