/*
 * Plays short hand-written clips through the mixer and compares the interleaved stereo output with
 * values worked out by hand. Each test builds a mixer at a chosen rate, starts sounds, then pulls
 * frames through MixFrames. A pull moves the mixer's positions on, so successive pulls in one test
 * continue where the last one ended.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

AudioClipPtr Samples(std::vector<float> values, int frequency, int channels = 1) {
    return std::make_shared<const AudioClip>("c", channels, frequency, std::move(values));
}

std::vector<float> Left(const std::vector<float>& stereo) {
    std::vector<float> out;
    for (size_t i = 0; i < stereo.size(); i += 2) out.push_back(stereo[i]);
    return out;
}

std::vector<float> MixFrames(AudioMixer& mixer, int frames) {
    std::vector<float> out(size_t(2 * frames), 9.0f);  // Mix overwrites, never adds to old data
    mixer.Mix(out.data(), frames);
    return out;
}

constexpr ObjectId voice{7, 1};

}  // namespace

TEST(AudioMixerTest, AClipAtHalfTheRateIsStretchedAndScaledOnBothSides) {
    AudioMixer mixer(2000);
    mixer.PlayOneShot(Samples({0, 1, 0, -1}, 1000), 0.5f);
    const std::vector<float> out = MixFrames(mixer, 10);
    // Each output frame advances half a source sample. Frame 1 lies midway between 0 and 1, so 0.5
    // times the volume 0.5 gives 0.25. Frame 7 lies between the last sample, -1, and silence,
    // which gives -0.25.
    const std::vector<float> want = {0, 0.25f, 0.5f, 0.25f, 0, -0.25f, -0.5f, -0.25f, 0, 0};
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], want[i]) << i;
        EXPECT_FLOAT_EQ(out[2 * i + 1], want[i]) << i;
    }
    EXPECT_EQ(mixer.Sounding(), 0u) << "a one-shot leaves the mix at its end";
}

TEST(AudioMixerTest, AStereoClipKeepsItsSides) {
    AudioMixer mixer(1000);
    mixer.PlayOneShot(Samples({0.5f, -0.5f, 0.25f, -0.25f}, 1000, 2), 1);
    const std::vector<float> out = MixFrames(mixer, 2);
    EXPECT_EQ(out, (std::vector<float>{0.5f, -0.5f, 0.25f, -0.25f}));
}

TEST(AudioMixerTest, ALoopingVoiceWrapsFromItsStartPositionUntilStopped) {
    AudioMixer mixer(1000);
    mixer.Start(voice, Samples({0.1f, 0.2f, 0.3f}, 1000), 0.002, true, 1);
    // A start at 0.002 s at 1000 Hz is sample 2, so 0.3 comes first and the wrap follows. Five
    // frames leave the position at sample 1.
    EXPECT_EQ(Left(MixFrames(mixer, 5)), (std::vector<float>{0.3f, 0.1f, 0.2f, 0.3f, 0.1f}));
    mixer.Update(voice, 0.5f, false);
    EXPECT_EQ(Left(MixFrames(mixer, 3)), (std::vector<float>{0.1f, 0.15f, 0}));
    EXPECT_EQ(mixer.Sounding(), 0u) << "with its loop off it ends at the end";

    mixer.Start(voice, Samples({0.1f, 0.2f, 0.3f}, 1000), 0, true, 1);
    mixer.Start(voice, Samples({0.4f}, 1000), 0, true, 1);
    EXPECT_EQ(mixer.Sounding(), 1u) << "a start under the same id replaces the voice";
    mixer.Stop(voice);
    EXPECT_EQ(Left(MixFrames(mixer, 2)), (std::vector<float>{0, 0}));
}

TEST(AudioMixerTest, OverlappingSoundsAddUpAndAreHeldAtFullScale) {
    AudioMixer mixer(1000);
    mixer.PlayOneShot(Samples({0.25f, 0.75f}, 1000), 1);
    mixer.PlayOneShot(Samples({0.25f, 0.75f}, 1000), 1);
    mixer.Start(voice, Samples({-0.25f, -0.25f}, 1000), 0, false, 1);
    // The second frame sums to 0.75 + 0.75 - 0.25 = 1.25 and is held at 1.0.
    EXPECT_EQ(Left(MixFrames(mixer, 3)), (std::vector<float>{0.25f, 1.0f, 0.0f}));
}
