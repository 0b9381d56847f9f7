#pragma once
// What renders sound. The engine keeps every play position itself (AudioSource, on real time)
// and tells the backend only when a voice starts, jumps, changes or stops, once per frame;
// one-shots go out at once. A voice is named by its source's id; a source has one at most.

#include "platform/audio/AudioClip.h"
#include "platform/base/Object.h"

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the clip at position seconds; a voice already sounding under that id starts over.
    virtual void StartVoice(ObjectId voice, AudioClipPtr clip, double position, bool loop, float volume) = 0;
    virtual void UpdateVoice(ObjectId voice, float volume, bool loop) = 0;
    virtual void StopVoice(ObjectId voice) = 0;              // nothing when it is not sounding
    virtual void PlayOneShot(AudioClipPtr clip, float volume) = 0;
    virtual void EndFrame() {}                                // after the frame's voice changes
    virtual void SetPaused(bool paused) {}                    // silence, holding every voice where it is
    // True when what it plays is heard (a sound device is open): only then need clips be drawn.
    virtual bool Audible() const { return false; }
};
