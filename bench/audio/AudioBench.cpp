// Drawing every clip of the game happens once per process at start-up and should stay well
// under 100 ms; mixing runs on the audio thread every buffer.

#include "content/audio/Music.h"
#include "content/audio/SoundEffects.h"
#include "content/audio/Synth.h"
#include "platform/audio/AudioMixer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void DrawAllClips(benchmark::State& state) {
    using Draw = std::vector<float> (*)();
    const Draw draws[] = {SoundEffects::Click, SoundEffects::Coin, SoundEffects::Energy, SoundEffects::Die,
                          SoundEffects::Gun, SoundEffects::Stone, SoundEffects::Fall, SoundEffects::FrostImpact,
                          SoundEffects::Hit, SoundEffects::Arms, SoundEffects::Drift, SoundEffects::Show,
                          SoundEffects::LevelUp, Music::MainTheme};
    for (auto _ : state)
        for (Draw draw : draws) benchmark::DoNotOptimize(draw());
}
BENCHMARK(DrawAllClips)->Unit(benchmark::kMillisecond);

// One buffer of 1024 frames at 44.1 kHz: the music and some overlapping effects.
void MixBuffer(benchmark::State& state) {
    const auto music = std::make_shared<const AudioClip>("Main", 1, Synth::rate, Music::MainTheme());
    const auto effect = std::make_shared<const AudioClip>("Gun", 1, Synth::rate, SoundEffects::Gun());
    AudioMixer mixer(44100);
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        state.PauseTiming();
        mixer.Start({1, 1}, music, 3.0, true, 0.5f);
        for (int i = 0; i < state.range(0); ++i) mixer.PlayOneShot(effect, 1);
        state.ResumeTiming();
        mixer.Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
        state.PauseTiming();
        for (int i = 0; i < 40; ++i) mixer.Mix(out.data(), 1024);  // let the effects end
        state.ResumeTiming();
    }
}
BENCHMARK(MixBuffer)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
