/*
 * Runs the SDL backend without real hardware: once on SDL's dummy driver, where voices and
 * one-shots are counted, and once with a driver name that does not exist. In the second case
 * sources must keep their positions and state although nothing can be heard.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio_sdl/SdlAudioBackend.h"
#include "tests/platform/audio/AudioTestClips.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets SDL's audio driver for one test and puts the old value back.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        // The value is copied into a string because the setenv below may invalidate the pointer
        // from getenv.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        // A variable that was unset before is removed again and not left empty.
        if (previous) setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> previous;
};

}  // namespace

TEST(SdlAudioBackendTest, TheDummyDeviceOpensAndMixesVoicesAndOneShots) {
    AudioDriver driver("dummy");
    Log log(nullptr);
    SdlAudioBackend backend(log);
    ASSERT_TRUE(backend.IsOpen()) << (log.Lines().empty() ? "" : log.Lines().back().text);
    const AudioClipPtr tone = TestTone("Long", 30.0, 22050);
    backend.PlayOneShot(tone, 1);
    backend.PlayOneShot(tone, 1);
    backend.StartVoice({3, 1}, tone, 12.0, true, 0.5f);
    // Two one-shots and one voice. The clip lasts 30 s, so none of them can run out before the
    // counts are read.
    EXPECT_EQ(backend.Sounding(), 3u);
    backend.StopVoice({3, 1});
    EXPECT_EQ(backend.Sounding(), 2u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SdlAudioBackendTest, WithoutADeviceTheGameRunsOnInSilence) {
    AudioDriver driver("no-such-driver");
    World world{{.echoLog = false}};
    auto backend = std::make_unique<SdlAudioBackend>(world.log);
    EXPECT_FALSE(backend->IsOpen());
    ASSERT_EQ(world.log.Lines().size(), 1u);
    EXPECT_TRUE(world.log.Contains("no sound"));
    world.Get<AudioSystem>().SetBackend(std::move(backend));

    GameObject* go = world.CreateGameObject("Music");
    auto* music = go->AddComponent<AudioSource>();
    music->clip = TestTone("Theme", 2.0);
    music->loop = true;
    music->Play();
    music->PlayOneShot(music->clip);
    world.RunFor(1.0);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 1.0f, 1e-4f) << "positions do not depend on the device";
    // The single line is the one from opening; playing on a closed device adds no more.
    EXPECT_EQ(world.log.Lines().size(), 1u);
}
