#include "game/core/AudioManager.h"

#include "game/core/Keys.h"
#include "platform/audio/AudioBank.h"
#include "platform/device/Application.h"

void AudioManager::Start() {
    // Only music: effects keep the player's scene volume until the settings panel is used.
    if (MusicPlayer)
        MusicPlayer->volume = world().prefs.GetInt(Keys::Music, Keys::defaultOn) == 0 ? 0.0f : startMusicVolume;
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
