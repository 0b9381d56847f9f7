#include "game/core/AudioManager.h"

#include "game/core/Keys.h"
#include "platform/audio/AudioBank.h"
#include "platform/device/Application.h"
#include "platform/store/PreferenceStore.h"

#include <algorithm>
#include <cstring>

void AudioManager::Start() {
    if (MusicPlayer)
        MusicPlayer->volume = world().prefs.GetInt(Keys::Music, Keys::defaultOn) == 0 ? 0.0f : startMusicVolume;
    // Effects switched off stay off after a relaunch; switched on, they keep the player's scene volume.
    if (SoundPlayer && world().prefs.GetInt(Keys::Sound, Keys::defaultOn) == 0) SoundPlayer->volume = 0;
    world().time.targetFrameRate = 60;
    world().Get<Application>().backButtonLeavesApp = true;
}

namespace {

// The bank path of a clip, built without the heap: sounds play on every blow.
std::string_view PathIn(char (&buffer)[96], std::string_view folder, std::string_view name) {
    const size_t n = std::min(name.size(), sizeof buffer - folder.size());
    std::memcpy(buffer, folder.data(), folder.size());
    std::memcpy(buffer + folder.size(), name.data(), n);
    return {buffer, folder.size() + n};
}

}  // namespace

void AudioManager::PlaySound(std::string_view name) {
    char buffer[96];
    AudioClipPtr clip = world().Get<AudioBank>().Load(PathIn(buffer, "Sound/", name));
    if (clip && SoundPlayer) SoundPlayer->PlayOneShot(std::move(clip));
}

void AudioManager::PlayMusic(std::string_view name) {
    char buffer[96];
    AudioClipPtr clip = world().Get<AudioBank>().Load(PathIn(buffer, "Music/", name));
    if (!clip || !MusicPlayer) return;
    MusicPlayer->clip = std::move(clip);
    MusicPlayer->Play();
}
