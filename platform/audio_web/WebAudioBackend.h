#pragma once
// Sound through the page's Web Audio: each clip becomes an AudioBuffer the first time it plays,
// each voice a buffer source with its gain. Browsers start sound only after a touch, a click or
// a key; until then the page's context waits, and the engine's play positions run on regardless.
// What the game does never depends on whether sound is heard: only on the clips' lengths.

#include "platform/audio/AudioBackend.h"

#include <unordered_map>

class WebAudioBackend final : public AudioBackend {
public:
    WebAudioBackend();
    ~WebAudioBackend() override;

    void StartVoice(ObjectId voice, AudioClipPtr clip, double position, bool loop, float volume) override;
    void UpdateVoice(ObjectId voice, float volume, bool loop) override;
    void StopVoice(ObjectId voice) override;
    void PlayOneShot(AudioClipPtr clip, float volume) override;
    void SetPaused(bool paused) override;
    // Heard wherever the page has Web Audio, started or still waiting for the first gesture: the
    // clips a world takes while it waits are the ones it plays once sound starts.
    bool Audible() const override { return context; }

private:
    int BufferOf(const AudioClipPtr& clip);   // the page's buffer for the clip, made on first use

    std::unordered_map<const AudioClip*, std::pair<AudioClipPtr, int>> buffers;   // kept alive with their numbers
    std::unordered_map<uint64_t, int> voices;                                    // by source id: the page's voice
    bool context = false;                                                        // the page has Web Audio
};
