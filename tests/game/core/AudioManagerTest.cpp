/*
 * Plays music and effects through the audio manager in a bare world and reads from a silent
 * backend what would have been heard. Players are built first, then one frame is stepped so that
 * the manager starts, and only then are sounds asked for. Preferences that shape the start have to
 * be stored before that frame. The clips themselves are checked too: their samples are drawn only
 * if the backend is marked as heard before they are registered, and otherwise they carry just
 * their length.
 */
#include "content/audio/AudioPlayers.h"
#include "content/audio/GameClips.h"
#include "game/core/AudioManager.h"
#include "game/core/Keys.h"
#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/device/Application.h"
#include "platform/store/PreferenceStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double frame = 1.0 / 60.0;

// The cast is unchecked, so this holds only for a world whose audio system runs on the null
// backend, as the worlds here do.
NullAudioBackend& Backend(World& world) { return static_cast<NullAudioBackend&>(world.Get<AudioSystem>().Backend()); }

struct AudioManagerTest : ::testing::Test {
    World world{{.echoLog = false}};
    // Members are initialised in the order they are declared, so the world has to stay above the
    // players and the backend that are taken from it.
    AudioManager* audio = BuildAudioPlayers(world);
    NullAudioBackend& backend = Backend(world);
    void SetUp() override { world.Step(frame); }
};

}  // namespace

TEST(AudioManagerStartTest, TheMusicPreferenceSetsTheStartVolumeBeforeAnythingIsHeard) {
    struct Case {
        int stored;  // -1: never stored
        float volume;
    };
    // Only a stored 0 silences the music. A missing value counts as on, and so does any other
    // number, as the 7 shows.
    for (const Case c : {Case{-1, 0.5f}, Case{1, 0.5f}, Case{0, 0.0f}, Case{7, 0.5f}}) {
        SCOPED_TRACE(c.stored);
        World world{{.echoLog = false}};
        // Stored before the players are built, because the volume is settled by the first frame.
        if (c.stored >= 0) world.prefs.SetInt(Keys::Music, c.stored);
        AudioManager* audio = BuildAudioPlayers(world);
        world.Step(frame);
        EXPECT_EQ(audio->MusicPlayer->volume, c.volume);
        EXPECT_TRUE(audio->MusicPlayer->isPlaying());
        // The backend's voice is checked besides the source, since it holds what is really
        // sounding. A single start means the music was not begun at one volume and then started
        // over at another.
        const NullAudioBackend::Voice* voice = Backend(world).Sounding(audio->MusicPlayer->Id());
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(voice->volume, c.volume) << "the music starts sounding at that volume";
        EXPECT_EQ(voice->starts, 1);
        EXPECT_EQ(world.time.targetFrameRate, 60);
        EXPECT_TRUE(world.Get<Application>().backButtonLeavesApp);
    }
}

TEST_F(AudioManagerTest, EveryGameSoundIsAnAudibleClip) {
    const char* names[] = {"Click", "getCoin", "Energy", "Die", "Gun", "Stone", "Fall", "frostimpact",
                           "Hit_01", "Arms", "Drift", "Show", "LevelUp"};
    backend.heard = true;  // as on a sound device: the clips are drawn
    // Registered after the backend is marked as heard, because the fixture built its players
    // before that, when the clips would carry no samples.
    GameClips::Register(world);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const size_t before = backend.oneShots.size();
        audio->PlaySound(name);
        ASSERT_EQ(backend.oneShots.size(), before + 1);
        EXPECT_EQ(backend.oneShots.back().clip, name);
        AudioClipPtr clip = world.Get<AudioBank>().Load(std::string("Sound/") + name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), 2.0f) << "effects are short";
        // The loudest sample has to be clearly above silence and within full scale, which is 1.
        float peak = 0;
        for (float s : clip->data()) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.0f);
    }
    EXPECT_GE(audio->MusicPlayer->clip->length(), 8.0f) << "a tune, not a jingle";
    EXPECT_TRUE(world.log.Lines().empty());
}

TEST_F(AudioManagerTest, TwoEffectsInTheSameFrameBothPlay) {
    audio->PlaySound("Gun");
    audio->PlaySound("Hit_01");
    audio->PlaySound("Gun");
    ASSERT_EQ(backend.oneShots.size(), 3u);
    EXPECT_EQ(backend.oneShots[0].clip, "Gun");
    EXPECT_EQ(backend.oneShots[1].clip, "Hit_01");
    EXPECT_EQ(backend.oneShots[2].clip, "Gun");
    EXPECT_EQ(backend.oneShots[0].frame, backend.oneShots[2].frame);
}

TEST_F(AudioManagerTest, AnUnknownNamePlaysNothingAndIsReportedOnce) {
    audio->PlaySound("Nope");
    audio->PlaySound("Nope");
    EXPECT_TRUE(backend.oneShots.empty());
    ASSERT_EQ(world.log.Lines().size(), 1u);
    EXPECT_TRUE(world.log.Contains("Sound/Nope"));

    world.RunFor(1.0);
    audio->PlayMusic("Nope");
    // More than a second has been played by now, so a time still above 1 shows that the unknown
    // name neither stopped nor restarted the track.
    world.Step(frame);
    EXPECT_TRUE(audio->MusicPlayer->isPlaying()) << "the music that plays goes on";
    EXPECT_GT(audio->MusicPlayer->time(), 1.0f);
}

TEST_F(AudioManagerTest, PlayMusicStartsTheTrackFromItsBeginning) {
    // The new path shares the clip of an effect, which is why the backend reports the name Die
    // below and not Other.
    world.Get<AudioBank>().Add("Music/Other", world.Get<AudioBank>().Load("Sound/Die"));
    // The old track moves on first, so that a time of 0 afterwards proves a new start.
    world.RunFor(1.0);
    audio->PlayMusic("Other");
    EXPECT_EQ(audio->MusicPlayer->time(), 0.0f);
    world.Step(frame);
    EXPECT_EQ(backend.Sounding(audio->MusicPlayer->Id())->clip, "Die");
}

TEST(AudioManagerRelaunchTest, SoundSwitchedOffStaysSilentAfterARelaunchAndOnKeepsTheSceneVolume) {
    TempDir dir;
    {
        // The inner scope ends the first launch before the next world opens the same directory.
        World first({.dataDir = dir.Str(), .echoLog = false});
        first.prefs.SetInt(Keys::Sound, 0);
    }
    // One world at a time: the managers' registry slots are shared.
    for (const auto& [sound, volume] : {std::pair{0, 0.0f}, std::pair{1, 1.0f}}) {
        World world({.dataDir = dir.Str(), .echoLog = false});
        if (sound == 1) world.prefs.SetInt(Keys::Sound, 1);  // 0 comes from the earlier launch
        AudioManager* audio = BuildAudioPlayers(world);
        world.Step(frame);
        audio->PlaySound("Click");
        // A muted effect still reaches the backend, at volume 0, so silence is read from the
        // volume and not from a missing entry.
        ASSERT_EQ(Backend(world).oneShots.size(), 1u);
        EXPECT_EQ(Backend(world).oneShots[0].volume, volume) << "stored Sound " << sound << "; on keeps the scene's volume";
    }
}

TEST(AudioManagerRelaunchTest, MissingPlayersAreSkipped) {
    World world{{.echoLog = false}};
    GameClips::Register(world);
    // No players are assigned to this manager. Both calls must pass over them, and the frame rate
    // checked below shows that the start still did the rest of its work.
    AudioManager* audio = world.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
    world.Step(frame);
    audio->PlaySound("Click");
    audio->PlayMusic(std::string(GameClips::music));
    EXPECT_TRUE(Backend(world).oneShots.empty());
    EXPECT_EQ(world.time.targetFrameRate, 60);
}

TEST(GameClipsTest, ClipsAreDrawnOncePerProcess) {
    World a{{.echoLog = false}}, b{{.echoLog = false}};
    Backend(a).heard = Backend(b).heard = true;
    GameClips::Register(a);
    GameClips::Register(b);
    // Compares pointers: both worlds hold the very same clip object, not two equal ones.
    EXPECT_EQ(a.Get<AudioBank>().Load("Sound/Click"), b.Get<AudioBank>().Load("Sound/Click"));
    // The 13 effects named in the test above and the music track.
    EXPECT_EQ(a.Get<AudioBank>().Paths().size(), 14u);
}

// Where nothing is heard a clip is its length alone, the same as drawn, so play goes the same.
TEST(GameClipsTest, WhereNothingIsHeardTheClipsAreNotDrawnAndAsLong) {
    World heard{{.echoLog = false}}, silent{{.echoLog = false}};
    Backend(heard).heard = true;
    GameClips::Register(heard);
    GameClips::Register(silent);
    const std::vector<std::string> paths = silent.Get<AudioBank>().Paths();
    ASSERT_EQ(paths, heard.Get<AudioBank>().Paths());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const AudioClipPtr drawn = heard.Get<AudioBank>().Load(path), undrawn = silent.Get<AudioBank>().Load(path);
        EXPECT_TRUE(drawn->drawn());
        EXPECT_FALSE(undrawn->drawn());
        EXPECT_TRUE(undrawn->data().empty());
        // The undrawn clip has no data to count, so its length must be held on its own and match
        // to the sample.
        EXPECT_EQ(undrawn->samples(), drawn->samples());
        EXPECT_EQ(undrawn->frequency(), drawn->frequency());
        EXPECT_EQ(undrawn->name(), drawn->name());
    }
}
