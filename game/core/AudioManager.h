#pragma once
// The game's music and sound effects, on two players of the scene. Effects are clips of the
// "Sound/" folder played as one-shots, so they overlap freely; music clips live in "Music/".

#include "game/core/Singleton.h"
#include "platform/audio/AudioSource.h"

#include <string>
#include <string_view>

class AudioManager final : public Singleton<AudioManager> {
public:
    Ref<AudioSource> MusicPlayer;      // clip, looping and starting play come from the scene
    Ref<AudioSource> SoundPlayer;      // every effect, at this player's volume

    void PlaySound(std::string_view name);  // looked up on every call; an unknown name plays nothing
    void PlayMusic(std::string_view name);  // an unknown name leaves the music as it is

    static constexpr float startMusicVolume = 0.5f;  // the settings panel later sets 0 or 1

    FIELDS(AudioManager, MusicPlayer, SoundPlayer)

protected:
    void Start() override;             // music preference, frame rate, back button
};
