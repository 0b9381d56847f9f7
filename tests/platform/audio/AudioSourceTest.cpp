/*
 * Drives audio sources through a world whose backend only records what it is told, so no sound
 * device is needed. A source keeps its own position and answers isPlaying and time at once, while
 * starts and volume changes reach the backend at the end of a frame. The tests therefore compare
 * two views: the source's state directly after a call, and the recorded voice after a Step.
 * One-shots go to the backend directly and leave the source's own state alone.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "tests/platform/audio/AudioTestClips.h"

#include <gtest/gtest.h>

namespace {

constexpr double frame = 1.0 / 60.0;

struct AudioSourceTest : ::testing::Test {
    World world{{.echoLog = false}};
    AudioClipPtr theme = TestTone("Theme", 10.0);
    AudioClipPtr blip = TestTone("Blip", 1.0);

    // The cast is unchecked, so it holds only while the installed backend is a NullAudioBackend.
    // The reference is fetched anew on each call because SetBackend replaces the object.
    NullAudioBackend& backend() { return static_cast<NullAudioBackend&>(world.Get<AudioSystem>().Backend()); }
    // Activation is what triggers playOnAwake, so the source returned here is already playing if
    // it has a clip and the flag is set.
    AudioSource* AddSource(AudioClipPtr clip, bool loop, bool playOnAwake = true, const char* name = "Player") {
        GameObject* go = world.CreateGameObject(name);
        go->SetActive(false);  // fields first, as a scene sets them before the object wakes
        auto* source = go->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        source->loop = loop;
        source->playOnAwake = playOnAwake;
        go->SetActive(true);
        return source;
    }
    // Null means the backend has no voice for this source, which can differ from isPlaying until
    // the frame ends.
    const NullAudioBackend::Voice* Voice(AudioSource* source) { return backend().Sounding(source->Id()); }
};

}  // namespace

TEST_F(AudioSourceTest, PositionFollowsRealTimeWhileGameTimeIsFrozen) {
    AudioSource* music = AddSource(theme, true);
    world.time.timeScale = 0;
    world.RunFor(1.5);
    EXPECT_FLOAT_EQ(world.time.time(), 0.0f);
    // RunFor advances real time by 1.5 s, and the position follows that even though scaled time
    // has stayed at 0.
    EXPECT_NEAR(music->time(), 1.5f, 1e-4f);
    EXPECT_TRUE(music->isPlaying());
    world.time.timeScale = 1.5f;
    world.RunFor(1.0);
    EXPECT_NEAR(music->time(), 2.5f, 1e-4f) << "the game's speed-up does not hurry the music";
}

TEST_F(AudioSourceTest, ALoopWrapsAndAClipWithoutLoopStopsAtItsEnd) {
    struct Case {
        bool loop;
        double run;
        bool playing;
        float time;
    };
    // The clip lasts 1 s. After 2.75 s a loop is 0.75 s into its third pass, while a single play
    // ended at 1 s and reads position 0 again.
    for (const Case c : {Case{true, 0.5, true, 0.5f}, Case{true, 2.75, true, 0.75f}, Case{false, 0.5, true, 0.5f},
                         Case{false, 2.75, false, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", " << c.run << " s");
        AudioSource* source = AddSource(blip, c.loop);
        world.RunFor(c.run);
        EXPECT_EQ(source->isPlaying(), c.playing);
        EXPECT_NEAR(source->time(), c.time, 1e-4f);
        EXPECT_EQ(Voice(source) != nullptr, c.playing) << "the backend stops with the source";
        // The step carries out the destruction, so the next case starts without this source.
        world.Destroy(source->gameObject());
        world.Step(frame);
    }
}

TEST_F(AudioSourceTest, SwitchingLoopOffLetsTheCurrentPassFinish) {
    AudioSource* source = AddSource(blip, true);
    world.RunFor(2.25);  // third pass, 0.25 s in
    source->loop = false;
    world.RunFor(0.5);
    EXPECT_TRUE(source->isPlaying());
    // The flag changes at 2.25 s. At 2.75 s the third pass is still running at 0.75, and by 3.25 s
    // it has passed its end at 3.0 without wrapping.
    EXPECT_NEAR(source->time(), 0.75f, 1e-3f);
    world.RunFor(0.5);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TheBackendHearsAStartOnlyAtTheEndOfTheFrameWithThatFramesVolume) {
    AudioSource* music = AddSource(theme, true);
    EXPECT_TRUE(music->isPlaying());
    music->volume = 0;  // as a first-frame set-up turns the music off
    // The start is still waiting for the end of the frame, so the volume set just above is the
    // first one the backend hears.
    EXPECT_EQ(Voice(music), nullptr);
    world.Step(frame);
    ASSERT_NE(Voice(music), nullptr);
    EXPECT_EQ(Voice(music)->volume, 0.0f);
    EXPECT_TRUE(Voice(music)->loop);
    music->volume = 0.5f;
    world.Step(frame);
    EXPECT_EQ(Voice(music)->volume, 0.5f);
    EXPECT_EQ(Voice(music)->starts, 1) << "a volume change is not a restart";
    music->volume = 7;
    world.Step(frame);
    // A volume of 7 reaches the backend as 1.
    EXPECT_EQ(Voice(music)->volume, 1.0f);
}

TEST_F(AudioSourceTest, StopThenSetTimeAndPlayResumesAtTheRememberedPosition) {
    AudioSource* music = AddSource(theme, true);
    world.RunFor(3.0);
    const float remembered = music->time();
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->time(), 0.0f);
    EXPECT_EQ(Voice(music), nullptr) << "stopping is heard at once";
    world.RunFor(2.0);
    // A seek on a stopped source is kept and used by the next Play. Without it Play would begin at
    // 0.
    music->SetTime(remembered);
    EXPECT_EQ(music->time(), remembered);
    music->Play();
    EXPECT_EQ(music->time(), remembered);
    world.Step(frame);
    ASSERT_NE(Voice(music), nullptr);
    // The position runs from the Play call, but the backend starts one frame later. With 3.0
    // remembered, the voice must start at about 3.0167 to stay in step with the source.
    EXPECT_NEAR(Voice(music)->startedAt, remembered + frame, 1e-4) << "it counts from the Play";
    world.RunFor(1.0);
    EXPECT_NEAR(music->time(), remembered + float(frame) + 1.0f, 1e-3f);
}

TEST_F(AudioSourceTest, SeekingWhilePlayingRestartsTheVoiceThereAndPlayAloneStartsOver) {
    AudioSource* music = AddSource(theme, true);
    world.RunFor(1.0);
    music->SetTime(5);
    music->Play();  // as the ad router does without stopping first
    // Play right after a seek keeps the sought position, also on a source that never stopped.
    EXPECT_EQ(music->time(), 5.0f);
    world.Step(frame);
    EXPECT_NEAR(Voice(music)->startedAt, 5.0 + frame, 1e-4);
    // The first start came from playOnAwake and the second from the seek. SetTime and Play in the
    // same frame make one restart between them.
    EXPECT_EQ(Voice(music)->starts, 2);
    world.RunFor(1.0);
    music->Play();
    // The earlier seek to 5 was used up by the Play that followed it, so this Play has none to
    // honour.
    EXPECT_EQ(music->time(), 0.0f) << "Play without a seek starts from the beginning";
}

TEST_F(AudioSourceTest, PositionsOutsideTheClipAreLoggedAndHeldInside) {
    AudioSource* music = AddSource(theme, true);
    struct Case {
        float asked, held;
    };
    // The theme lasts 10 s and loops, so 12.5 is held at 2.5, while -1 and NaN become 0. Each of
    // these logs one line. NaN equals nothing, itself included, so the count check below expects a
    // line for it too; 4 is inside the clip and logs none.
    for (const Case c : {Case{-1, 0}, Case{12.5f, 2.5f}, Case{std::nanf(""), 0}, Case{4, 4}}) {
        world.log.Clear();
        music->SetTime(c.asked);
        EXPECT_NEAR(music->time(), c.held, 1e-4f) << c.asked;
        EXPECT_EQ(world.log.Lines().size(), c.asked == c.held ? 0u : 1u) << c.asked;
    }
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUntilUnPause) {
    AudioSource* music = AddSource(theme, true);
    world.RunFor(1.0);
    music->Pause();
    world.RunFor(2.0);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_NEAR(music->time(), 1.0f, 1e-4f);
    // To the backend a pause is a stop: it drops the voice, and the source alone remembers the
    // position.
    EXPECT_EQ(Voice(music), nullptr);
    music->UnPause();
    world.RunFor(0.5);
    EXPECT_NEAR(music->time(), 1.5f, 1e-3f);
    // UnPause came at 1.0 s and the new voice starts at the end of the following frame, hence one
    // frame more.
    EXPECT_NEAR(Voice(music)->startedAt, 1.0 + frame, 1e-4);
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingPlaysAgainFromTheStart) {
    AudioSource* music = AddSource(theme, true);
    world.RunFor(1.0);
    music->gameObject()->SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(Voice(music), nullptr);
    music->gameObject()->SetActive(true);
    // Enabling counts as a fresh start through playOnAwake, so the 1 s played before is not
    // resumed.
    EXPECT_EQ(music->time(), 0.0f);
    world.Step(frame);
    EXPECT_NE(Voice(music), nullptr);

    // The id is read first because the source must not be touched once the step has destroyed it.
    const ObjectId id = music->Id();
    world.Destroy(music->gameObject());
    world.Step(frame);
    EXPECT_EQ(backend().Sounding(id), nullptr) << "a destroyed source falls silent";
}

TEST_F(AudioSourceTest, ANewClipStopsTheOneThatPlaysAndPlayStartsIt) {
    AudioSource* music = AddSource(theme, true);
    world.RunFor(1.0);
    music->clip = blip;
    // The clip is a plain field, so the change is noticed during the frame and not at the
    // assignment.
    world.Step(frame);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(Voice(music), nullptr);
    // Assigning a clip only stops the old one; the new one stays silent until Play is called.
    music->Play();
    world.Step(frame);
    ASSERT_NE(Voice(music), nullptr);
    EXPECT_EQ(Voice(music)->clip, "Blip");
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrOnADisabledSource) {
    AudioSource* empty = AddSource(nullptr, false);
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_TRUE(world.log.Contains("has no clip to play"));

    AudioSource* effects = AddSource(nullptr, false, false, "Effects");
    effects->SetEnabled(false);
    // The lines about the missing clip are dropped here so that the count below covers the
    // one-shot alone.
    world.log.Clear();
    effects->PlayOneShot(blip);
    EXPECT_TRUE(backend().oneShots.empty());
    EXPECT_EQ(world.log.Lines().size(), 1u);
    EXPECT_TRUE(world.log.Contains("is disabled"));
}

TEST_F(AudioSourceTest, OneShotsOverlapAtTheSourcesVolume) {
    AudioSource* effects = AddSource(nullptr, false, false);
    effects->volume = 0.5f;
    world.Step(frame);
    effects->PlayOneShot(blip);
    effects->PlayOneShot(blip, 0.5f);
    effects->PlayOneShot(theme);
    const int thisFrame = world.time.frameCount();
    // No Step lies between the calls and this check: one-shots reach the backend at once, unlike
    // the source's own clip.
    ASSERT_EQ(backend().oneShots.size(), 3u);
    EXPECT_EQ(backend().oneShots[0].clip, "Blip");
    EXPECT_EQ(backend().oneShots[0].volume, 0.5f);
    // The source's volume and the call's scale multiply: 0.5 * 0.5 = 0.25.
    EXPECT_EQ(backend().oneShots[1].volume, 0.25f);
    EXPECT_EQ(backend().oneShots[2].clip, "Theme");
    for (const auto& shot : backend().oneShots) EXPECT_EQ(shot.frame, thisFrame);
    EXPECT_FALSE(effects->isPlaying()) << "one-shots are not the source's clip";
}

TEST_F(AudioSourceTest, ACopyTakesTheSettingsAndPlaysOnItsOwn) {
    AudioSource* original = AddSource(theme, true);
    original->volume = 0.3f;
    world.RunFor(1.0);
    GameObject* copy = world.Instantiate(*original->gameObject());
    auto* source = copy->GetComponent<AudioSource>();
    EXPECT_EQ(source->clip, theme);
    EXPECT_EQ(source->volume, 0.3f);
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->isPlaying());
    // The copy takes the settings but not the position: it starts at 0 while the original stays at
    // 1 s.
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_NEAR(original->time(), 1.0f, 1e-4f);
}

TEST_F(AudioSourceTest, ANewBackendTakesOverWhatIsPlaying) {
    AudioSource* music = AddSource(theme, true);
    world.RunFor(2.0);
    world.Get<AudioSystem>().SetBackend(std::make_unique<NullAudioBackend>(world.time));
    // The new backend knows no voices yet. The source still counts as playing, and the next
    // frame's end starts its voice there.
    EXPECT_EQ(Voice(music), nullptr);
    world.Step(frame);
    ASSERT_NE(Voice(music), nullptr);
    // The voice joins at the source's current position, 2 s plus the frame just run, and not at
    // the clip's beginning.
    EXPECT_NEAR(Voice(music)->startedAt, 2.0 + frame, 1e-4);
}
