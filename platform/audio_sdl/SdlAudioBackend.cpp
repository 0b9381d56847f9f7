/*
 * Feeds an SDL audio device from an AudioMixer. The game's thread changes the mixer's voices,
 * while SDL's audio thread calls Fill to mix the next block and convert it to 16-bit samples. Both
 * sides take the lock around mixer calls. If no device opens, open stays false and voice and
 * one-shot requests return early.
 */
#include "platform/audio_sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int outputChannels = 2;
constexpr int bufferFrames = 1024;     // about 23 ms at 44.1 kHz

}  // namespace

// The scratch buffer starts at 2048 floats, room for 1024 stereo frames.
SdlAudioBackend::SdlAudioBackend(Log& log, int frequency) : mixer(frequency), scratch(2 * bufferFrames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning(std::string("no sound: ") + SDL_GetError());
        return;
    }
    // No format changes allowed: SDL converts, and the callback always sees signed 16-bit stereo.
    SDL_AudioSpec wanted{};
    wanted.freq = mixer.frequency();
    wanted.format = AUDIO_S16SYS;
    wanted.channels = outputChannels;
    wanted.samples = bufferFrames;
    wanted.callback = &SdlAudioBackend::Fill;
    wanted.userdata = this;
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        log.Warning(std::string("no sound: ") + SDL_GetError());
        // Balances the successful init here, because the destructor returns early when open is
        // false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open = true;
    // SDL opens a device paused; the callback starts running only from here, with the members it
    // uses already built.
    SDL_PauseAudioDevice(device, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open) return;
    SDL_CloseAudioDevice(device);  // returns once the callback can no longer run
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Fill(void* self, uint8_t* stream, int bytes) {
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    // A stereo frame takes 4 bytes, so 4096 bytes make 1024 frames.
    const int frames = bytes / int(outputChannels * sizeof(int16_t));
    // Done before taking the lock, since only this thread touches scratch.
    if (backend.scratch.size() < size_t(2 * frames)) backend.scratch.resize(size_t(2 * frames));
    {
        std::lock_guard<std::mutex> guard(backend.lock);
        if (backend.paused) {
            std::memset(stream, 0, size_t(bytes));  // signed 16-bit silence
            return;
        }
        backend.mixer.Mix(backend.scratch.data(), frames);
    }
    // The callback writes every sample of the stream; the mixer's are already within [-1, 1].
    auto* out = reinterpret_cast<int16_t*>(stream);
    // Runs after the lock is released, so the game's thread waits only for the mixing. The cast
    // truncates: 0.5 becomes 16383, and -1 becomes -32767.
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = int16_t(std::clamp(backend.scratch[size_t(i)], -1.0f, 1.0f) * 32767.0f);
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
    // Needs no open check, as it only sets a flag that Fill reads under the same lock.
    std::lock_guard<std::mutex> guard(lock);
    paused = value;
}

void SdlAudioBackend::PlayOneShot(AudioClipPtr clip, float volume) {
    if (!open) return;
    std::lock_guard<std::mutex> guard(lock);
    mixer.PlayOneShot(std::move(clip), volume);
}
