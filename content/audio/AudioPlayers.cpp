/*
 * Builds an object with two child audio sources, one looping the music and one for sounds, and an
 * AudioManager that points at both.
 */
#include "content/audio/AudioPlayers.h"

#include "content/audio/GameClips.h"
#include "game/core/AudioManager.h"
#include "platform/audio/AudioBank.h"

#include <string>

AudioManager* BuildAudioPlayers(World& world, Transform* parent) {
    GameClips::Register(world);
    GameObject* root = world.CreateGameObject("AudioManager", parent);
    const bool active = root->activeSelf();
    root->SetActive(false);  // players set up before anything wakes, as a loaded scene would be

    auto* music = world.CreateGameObject("MusicPlayer", root->transform())->AddComponent<AudioSource>();
    music->clip = world.Get<AudioBank>().Load("Music/" + std::string(GameClips::music));
    music->loop = true;

    auto* sound = world.CreateGameObject("SoundPlayer", root->transform())->AddComponent<AudioSource>();
    // It has no clip at this point, so waking must not start it.
    sound->playOnAwake = false;

    auto* manager = root->AddComponent<AudioManager>();
    manager->MusicPlayer = music;
    manager->SoundPlayer = sound;
    // Puts back the flag read at creation, after both players are assigned, so the manager wakes
    // with them in place.
    root->SetActive(active);
    return manager;
}
