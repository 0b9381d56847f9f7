/*
 * Turns play, pause and seek calls into a state plus an anchor: a position and the real-time tick
 * at which it held. Play and UnPause only set flags and join the AudioSystem's list; Sync, at the
 * end of the frame, then starts, updates or ends the backend voice. Silencing and one-shots reach
 * the backend at once. While the state is Playing or Paused, playingClip holds a clip with
 * samples, which Position and Ended rely on for its length.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace {

double LengthOf(const AudioClip& clip) { return double(clip.samples()) / clip.frequency(); }

float Audible(float volume) { return volume >= 0 ? std::min(volume, 1.0f) : 0.0f; }  // NaN is silent

}  // namespace

bool AudioSource::CanPlay(const AudioClipPtr& what, const char* action) const {
    if (!isActiveAndEnabled()) {
        world().log.Warning("AudioSource on '" + gameObject()->name + "' is disabled; cannot " + action);
        return false;
    }
    if (!what || what->samples() == 0) {
        world().log.Warning("AudioSource on '" + gameObject()->name + "' has no clip to " + action);
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay(clip, "play")) return;
    // Read before the state changes, because Position answers by state. With a seek to 5 s and a 3
    // s clip, the test below falls back to 0; its negated form catches NaN too.
    double start = seeked ? Position() : 0;
    if (!(start < LengthOf(*clip))) start = 0;  // seeked in another clip, or past the end
    playingClip = clip;
    state = State::Playing;
    Anchor(start);
    seeked = false;
    restartVoice = true;
    if (!tracked) world().Get<AudioSystem>().Track(*this);
}

void AudioSource::Stop() {
    state = State::Stopped;
    anchorSeconds = 0;
    seeked = false;
    playingClip.reset();
    Silence();
}

void AudioSource::Pause() {
    if (state != State::Playing) return;
    if (Ended()) return Stop();
    // Position must be taken while still Playing: once Paused, it just returns anchorSeconds.
    anchorSeconds = Position();
    state = State::Paused;
    Silence();
}

void AudioSource::UnPause() {
    if (state != State::Paused || !CanPlay(playingClip, "resume")) return;
    state = State::Playing;
    Anchor(anchorSeconds);
    restartVoice = true;
    // A pause and resume within one frame finds the source still listed; the check avoids a second
    // entry.
    if (!tracked) world().Get<AudioSystem>().Track(*this);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!CanPlay(oneShot, "play a one-shot")) return;
    // The product is clamped, not each factor: 0.8 * 2 gives 1.
    world().Get<AudioSystem>().Backend().PlayOneShot(std::move(oneShot), Audible(volume * volumeScale));
}

float AudioSource::time() const {
    if (state == State::Playing && Ended()) return 0;
    return float(Position());
}

void AudioSource::SetTime(float seconds) {
    // A stopped source is measured against the clip the next Play would take, otherwise against
    // the one in play.
    const AudioClipPtr& of = state == State::Stopped ? clip : playingClip;
    if (!of || of->samples() == 0) return;
    const double length = LengthOf(*of);
    double at = seconds;
    if (!(at >= 0 && at < length)) {
        world().log.Warning("AudioSource on '" + gameObject()->name + "': position " + std::to_string(seconds) +
                            " is outside the clip '" + of->name() + "' (" + std::to_string(length) + " s)");
        // In a 4 s clip, 10 wraps to 2, while -1 or NaN gives 0.
        at = at > 0 ? std::fmod(at, length) : 0;
    }
    Anchor(at);
    seeked = true;
    if (state == State::Playing) restartVoice = true;
}

bool AudioSource::isPlaying() const { return state == State::Playing && !Ended(); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

double AudioSource::Position() const {
    switch (state) {
    case State::Stopped: return seeked ? anchorSeconds : 0;
    case State::Paused: return anchorSeconds;
    case State::Playing: break;
    }
    // Anchored at 1.5 s in a 2 s clip, 3 s later this is 4.5: 0.5 when looping, otherwise past the
    // end, which is how Ended notices.
    const double played = anchorSeconds + TicksToSeconds(world().time.RealTicks() - anchorTicks);
    return loop ? std::fmod(played, LengthOf(*playingClip)) : played;
}

bool AudioSource::Ended() const {
    return state == State::Playing && !loop && Position() >= LengthOf(*playingClip);
}

void AudioSource::Anchor(double seconds) {
    anchorSeconds = seconds;
    anchorTicks = world().time.RealTicks();
}

void AudioSource::Silence() {
    if (!voiced) return;
    voiced = false;
    if (AudioSystem* audio = world().Find<AudioSystem>()) audio->Backend().StopVoice(Id());
}

bool AudioSource::Sync(AudioBackend& backend) {
    if (state != State::Playing) return false;  // paused and stopped sources were silenced at once
    // Compared with the clip Play took, so assigning another one ends playback here, at the next
    // sync.
    if (clip != playingClip || Ended()) {
        Stop();
        return false;
    }
    // Re-anchored each frame, so a loop switched on or off applies from here and not in hindsight.
    Anchor(Position());
    const float audible = Audible(volume);
    // A start already carries volume and loop, so an update is sent only to a running voice, and
    // only when either differs from what was last sent.
    if (!voiced || restartVoice) {
        backend.StartVoice(Id(), playingClip, anchorSeconds, loop, audible);
        voiced = true;
        restartVoice = false;
    } else if (audible != voicedVolume || loop != voicedLoop) {
        backend.UpdateVoice(Id(), audible, loop);
    }
    voicedVolume = audible;
    voicedLoop = loop;
    return true;
}
