/*
 * Plays clips by calling JavaScript on the page, which knows buffers and voices only by number.
 * The C++ side maps each clip to its buffer number and each source id to its voice number; 0
 * stands for none in both. The context and its buffers live in Module.smashAudio, outlast the
 * backend and are found again by the next one. The constructor's open call must come first, since
 * the other calls read that object.
 */
#include "platform/audio_web/WebAudioBackend.h"

#include <emscripten.h>

namespace {

// The index fills the high half and the stamp the low: index 2 with stamp 5 gives
// 0x0000000200000005.
uint64_t Key(ObjectId id) { return uint64_t(id.index) << 32 | id.stamp; }

}  // namespace

// The page's side: Module.smashAudio holds the context (made by the first call, resumed by the
// page on the first touch, click or key), the buffers and the voices, by number.
// 1 when the page has a context to play through.
EM_JS(int, smash_audio_open, (), {
    if (Module.smashAudio) return Module.smashAudio.context ? 1 : 0;
    const Context = window.AudioContext || window.webkitAudioContext;
    const audio = Module.smashAudio = {context: Context ? new Context() : null, buffers: [], voices: {}, next: 1};
    if (!audio.context) return 0;
    const start = () => {
        if (audio.context.state === 'suspended' && !audio.paused) audio.context.resume();
    };
    for (const type of ['touchend', 'mousedown', 'keydown']) window.addEventListener(type, start, {capture: true});
    return 1;
});

// Copies the samples, so the page never reads the clip's memory later. The address shifted by 2
// indexes 4-byte floats: frame 3 of channel 1 in a stereo clip is 7 floats on. The number returned
// is the buffer's place counted from 1.
EM_JS(int, smash_audio_buffer, (const float* samples, int frames, int channels, int rate), {
    const audio = Module.smashAudio;
    if (!audio.context) return 0;
    const buffer = audio.context.createBuffer(channels, Math.max(1, frames), rate);
    for (let c = 0; c < channels; ++c) {
        const out = buffer.getChannelData(c);
        for (let i = 0; i < frames; ++i) out[i] = HEAPF32[(samples >> 2) + i * channels + c];
    }
    audio.buffers.push(buffer);
    return audio.buffers.length;
});

// A looping start wraps the position, so 7 s into a 3 s clip begins at 1 s; otherwise it is held
// to the clip's end. Voice numbers are never reused, so one kept after its voice has ended finds
// nothing in update or stop.
EM_JS(int, smash_audio_play, (int buffer, double position, int loop, float volume), {
    const audio = Module.smashAudio;
    if (!audio.context || !buffer) return 0;
    const source = audio.context.createBufferSource();
    source.buffer = audio.buffers[buffer - 1];
    source.loop = !!loop;
    const gain = audio.context.createGain();
    gain.gain.value = volume;
    source.connect(gain).connect(audio.context.destination);
    const number = audio.next++;
    audio.voices[number] = {source: source, gain: gain};
    source.onended = () => { delete audio.voices[number]; };
    source.start(0, loop ? position % source.buffer.duration : Math.min(position, source.buffer.duration));
    return number;
});

EM_JS(void, smash_audio_update, (int voice, float volume, int loop), {
    const playing = Module.smashAudio.voices[voice];
    if (!playing) return;
    playing.gain.gain.value = volume;
    playing.source.loop = !!loop;
});

EM_JS(void, smash_audio_stop, (int voice), {
    const playing = Module.smashAudio.voices[voice];
    if (!playing) return;
    delete Module.smashAudio.voices[voice];
    try { playing.source.stop(); } catch (e) {}
});

// The paused flag keeps a touch or key from resuming the context while the game holds it
// suspended.
EM_JS(void, smash_audio_pause, (int paused), {
    const audio = Module.smashAudio;
    audio.paused = !!paused;
    if (!audio.context) return;
    if (paused) audio.context.suspend();
    else audio.context.resume();
});

WebAudioBackend::WebAudioBackend() : context(smash_audio_open() != 0) {}

WebAudioBackend::~WebAudioBackend() {
    for (const auto& [key, voice] : voices) smash_audio_stop(voice);
}

int WebAudioBackend::BufferOf(const AudioClipPtr& clip) {
    if (auto it = buffers.find(clip.get()); it != buffers.end()) return it->second.second;
    const int number = smash_audio_buffer(clip->data().data(), int(clip->samples()), clip->channels(), clip->frequency());
    // Holding the clip keeps its address from passing to another clip, which would then find the
    // wrong buffer.
    buffers.emplace(clip.get(), std::make_pair(clip, number));
    return number;
}

void WebAudioBackend::StartVoice(ObjectId voice, AudioClipPtr clip, double position, bool loop, float volume) {
    // Stopping first leaves no earlier voice playing beyond reach of this id; with no clip, the
    // call is just a stop.
    StopVoice(voice);
    if (!clip) return;
    voices[Key(voice)] = smash_audio_play(BufferOf(clip), position, loop, volume);
}

void WebAudioBackend::UpdateVoice(ObjectId voice, float volume, bool loop) {
    if (auto it = voices.find(Key(voice)); it != voices.end()) smash_audio_update(it->second, volume, loop);
}

void WebAudioBackend::StopVoice(ObjectId voice) {
    if (auto it = voices.find(Key(voice)); it != voices.end()) {
        smash_audio_stop(it->second);
        voices.erase(it);
    }
}

// The voice number is dropped, so a one-shot cannot be updated or stopped from here, and it plays
// on past the destructor.
void WebAudioBackend::PlayOneShot(AudioClipPtr clip, float volume) {
    if (clip) smash_audio_play(BufferOf(clip), 0, 0, volume);
}

void WebAudioBackend::SetPaused(bool paused) { smash_audio_pause(paused); }
