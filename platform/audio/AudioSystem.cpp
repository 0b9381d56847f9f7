/*
 * Walks the playing sources once per frame in Phase::Devices, lets each one sync its voice with
 * the backend, then ends the backend's frame. Sources enter through Track and leave when Sync
 * returns false or their reference yields null.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>

AudioSystem::AudioSystem(World& world) : backend(std::make_unique<NullAudioBackend>(world.time)) {
    world.RunIn(Phase::Devices, this, SystemOrder::audio);
}

void AudioSystem::Run(Phase) {
    // Sync never starts or tracks a source, so the list is stable while it is walked.
    auto done = [this](const Ref<AudioSource>& ref) {
        AudioSource* source = ref.Get();
        if (source && source->Sync(*backend)) return false;
        // Cleared as the entry goes, so that a later Play or UnPause lists the source again.
        if (source) source->tracked = false;
        return true;
    };
    playing.erase(std::remove_if(playing.begin(), playing.end(), done), playing.end());
    backend->EndFrame();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> next) {
    if (!next) return;
    backend = std::move(next);
    RestartAll();
}

void AudioSystem::Track(AudioSource& source) {
    source.tracked = true;
    playing.emplace_back(&source);
}

void AudioSystem::RestartAll() {
    // Sources without a voice need no mark: their next Sync starts one anyway.
    for (const Ref<AudioSource>& ref : playing)
        if (AudioSource* source = ref.Get(); source && source->voiced) source->restartVoice = true;
}
