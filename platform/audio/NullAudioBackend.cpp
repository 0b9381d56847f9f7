/*
 * Records voice starts, updates and one-shots in plain containers instead of playing them; a
 * voice's entry lasts from its start until StopVoice erases it.
 */
#include "platform/audio/NullAudioBackend.h"

void NullAudioBackend::StartVoice(ObjectId voice, AudioClipPtr clip, double position, bool loop, float volume) {
    // A new entry is value-initialized, so starts counts from 0; a restart without a stop reuses
    // the entry and makes it 2.
    Voice& v = voices[voice];
    v.clip = clip ? clip->name() : std::string();
    v.startedAt = position;
    v.volume = volume;
    v.loop = loop;
    ++v.starts;
}

void NullAudioBackend::UpdateVoice(ObjectId voice, float volume, bool loop) {
    if (auto it = voices.find(voice); it != voices.end()) {
        it->second.volume = volume;
        it->second.loop = loop;
    }
}

void NullAudioBackend::PlayOneShot(AudioClipPtr clip, float volume) {
    if (!clip) return;
    // A long headless run plays a sound on every blow: keep the newest, in the same storage.
    if (oneShots.size() == oneShotsKept) oneShots.erase(oneShots.begin(), oneShots.begin() + oneShotsKept / 2);
    if (oneShots.capacity() < oneShotsKept) oneShots.reserve(oneShotsKept);
    oneShots.push_back({clip->name(), volume, clock.frameCount()});
}

const NullAudioBackend::Voice* NullAudioBackend::Sounding(ObjectId voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? nullptr : &it->second;
}
