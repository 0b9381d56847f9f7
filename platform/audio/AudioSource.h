#pragma once
// An audio player on a scene object: one clip at a time with volume, looping, play position
// and stop, plus any number of overlapping one-shots. The play position follows real time, so
// it runs on while the game is paused; it is computed from the clock, never summed per frame.

#include "platform/audio/AudioClip.h"
#include "platform/scene/All.h"
#include "platform/time/Ticks.h"

// Clips are assets, not scene values: a copy shares its template's clip, and visitors (level
// files, dumps) see nothing of it.
inline void VisitField(FieldVisitor&, const char*, AudioClipPtr&, const FieldRange& = {}) {}

class AudioSource final : public ComponentOf<AudioSource> {
public:
    AudioClipPtr clip;                 // what Play plays; a new clip stops the one playing
    float volume = 1;                  // 0 to 1; also scales one-shots when they are asked
    bool loop = false;
    bool playOnAwake = true;           // plays each time it is enabled

    void Play();                       // from the start, or from a position set since the last start
    void Stop();                       // the position goes back to 0
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);

    float time() const;                // play position in seconds
    void SetTime(float seconds);       // seeks; on a stopped source, where the next Play starts
    bool isPlaying() const;            // false while paused and once a clip without loop has ended

    FIELDS(AudioSource, clip, volume, loop, playOnAwake)
    RANGES(AudioSource, {"volume", FieldRange::Between(0, 1)})

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };

    double Position() const;           // seconds, wrapped when looping; past the end when ended
    bool Ended() const;
    void Anchor(double seconds);
    void Silence();                    // stops the voice on the backend
    bool Sync(class AudioBackend& backend);  // end of frame; false once it stops playing
    bool CanPlay(const AudioClipPtr& what, const char* action) const;

    State state = State::Stopped;
    AudioClipPtr playingClip;          // the clip Play started
    double anchorSeconds = 0;          // position at anchorTicks (or where a stopped source resumes)
    Ticks anchorTicks = 0;             // real time
    bool seeked = false;               // time set since the last start
    bool tracked = false;              // in the audio system's list
    bool voiced = false;               // the backend has a voice for it
    bool restartVoice = false;         // the position jumped: the voice starts over there
    float voicedVolume = 0;
    bool voicedLoop = false;
};
