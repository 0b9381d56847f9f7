#pragma once
// The backend of headless runs and tests: it makes no sound and keeps a record of what it was
// asked to play.

#include "platform/audio/AudioBackend.h"
#include "platform/time/Clock.h"

#include <string>
#include <unordered_map>
#include <vector>

class NullAudioBackend final : public AudioBackend {
public:
    struct OneShot {
        std::string clip;             // the clip's name
        float volume;                 // 0 to 1, as it would sound
        int frame;                    // frame count of the request
    };
    struct Voice {
        std::string clip;
        double startedAt;             // position of the last start, in seconds
        float volume;
        bool loop;
        int starts;                   // times it was started since it last stopped
    };

    explicit NullAudioBackend(const Clock& clock) : clock(clock) {}

    void StartVoice(ObjectId voice, AudioClipPtr clip, double position, bool loop, float volume) override;
    void UpdateVoice(ObjectId voice, float volume, bool loop) override;
    void StopVoice(ObjectId voice) override { voices.erase(voice); }
    void PlayOneShot(AudioClipPtr clip, float volume) override;

    const Voice* Sounding(ObjectId voice) const;  // none when that voice is silent
    bool Audible() const override { return heard; }

    bool heard = false;                           // stands for a device someone hears, where a test needs the samples
    static constexpr size_t oneShotsKept = 4096;
    std::vector<OneShot> oneShots;                // the latest one-shots (up to oneShotsKept), in order of request
    std::unordered_map<ObjectId, Voice, ObjectIdHash> voices;  // voices sounding now

private:
    const Clock& clock;
};
