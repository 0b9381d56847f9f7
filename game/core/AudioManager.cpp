#include "game/core/AudioManager.h"

#include "game/core/Keys.h"
#include "platform/audio/AudioBank.h"
#include "platform/device/Application.h"

void AudioManager::Start() {
    if (MusicPlayer)
        MusicPlayer->volume = world().prefs.GetInt(Keys::Music, Keys::defaultOn) == 0 ? 0.0f : startMusicVolume;
    // Effects switched off stay off after a relaunch; switched on, they keep the player's scene volume.
    if (SoundPlayer && world().prefs.GetInt(Keys::Sound, Keys::defaultOn) == 0) SoundPlayer->volume = 0;
    world().time.targetFrameRate = 60;
    world().Get<Application>().backButtonLeavesApp = true;
}

void AudioManager::PlaySound(const std::string& name) {
    AudioClipPtr clip = world().Get<AudioBank>().Load("Sound/" + name);
    if (clip && SoundPlayer) SoundPlayer->PlayOneShot(std::move(clip));
}

void AudioManager::PlayMusic(const std::string& name) {
    AudioClipPtr clip = world().Get<AudioBank>().Load("Music/" + name);
    if (!clip || !MusicPlayer) return;
    MusicPlayer->clip = std::move(clip);
    MusicPlayer->Play();
}
