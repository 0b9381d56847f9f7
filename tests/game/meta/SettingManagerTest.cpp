/*
 * Checks the settings panel: the switches for music, sound and vibration, the choice of language,
 * and pressing its control while it closes. StartToday stores a claim for today, so the daily
 * sign-in panel stays shut and the settings button can be pressed. The tests then press controls
 * and compare three places that have to agree: the stored preference, the sprite or text on the
 * panel, and the audio player or language table behind it.
 */
#include "platform/i18n/Localize.h"
#include "platform/store/PreferenceStore.h"
#include "tests/game/meta/MetaFixture.h"

namespace {

struct SettingsTest : MetaFixture {
    void StartToday() {
        world.prefs.SetInt(Keys::SignNum, 1);
        world.prefs.SetString(Keys::SignData, culture().FormatDateTime(clock().Now()));
        Start();
    }
    void OpenSettings() {
        Press("Canvas/Set");
        Seconds(0.6);
    }
    std::string Switch(const char* name) { return At<Image>(std::string("Canvas/set/") + name + "Row/" + name + "/setImg")->sprite; }
    // One digit for each row in the order CN, EN, TW, so "010" is English alone. More than one 1
    // would mean that an old mark was not cleared.
    std::string Marks() {
        std::string out;
        for (const char* row : {"CN", "EN", "TW"}) out += Shown(std::string("Canvas/set/selectLanguage/") + row + "/hook") ? "1" : "0";
        return out;
    }
    std::string Icon(const char* row) { return At<Image>(std::string("Canvas/set/selectLanguage/") + row + "/countryIcon")->sprite; }
    AudioSource* Music() { return AudioManager::Instance(world)->MusicPlayer; }
    AudioSource* Effects() { return AudioManager::Instance(world)->SoundPlayer; }
};

TEST_F(SettingsTest, SwitchesAreStoredAtOnceAndSetTheirPlayersVolumes) {
    // Only vibration is stored. Music and sound have no value yet and are expected to come up as
    // on.
    world.prefs.SetInt(Keys::Vibrations, 0);
    StartToday();
    EXPECT_FLOAT_EQ(Music()->volume, 0.5f) << "music on at start";
    OpenSettings();
    EXPECT_EQ(Switch("Music"), "set_music_on");
    EXPECT_EQ(Switch("Sound"), "set_sound_on");
    EXPECT_EQ(Switch("Vibrations"), "set_vibration_off");
    EXPECT_EQ(Text("Canvas/set/Languages/languageText"), "ENGLISH");

    // Remembered before the switch is used, to show that turning music off and on neither stops
    // nor starts the player.
    const bool playing = Music()->isPlaying();
    Press("Canvas/set/MusicRow/Music");
    EXPECT_EQ(Pref(Keys::Music), 0);
    EXPECT_FLOAT_EQ(Music()->volume, 0);
    EXPECT_EQ(Switch("Music"), "set_music_off");
    Press("Canvas/set/MusicRow/Music");
    EXPECT_EQ(Pref(Keys::Music), 1);
    EXPECT_FLOAT_EQ(Music()->volume, 1) << "on again is full volume, not the start's half";
    EXPECT_EQ(Music()->isPlaying(), playing) << "only the volume changes";

    Press("Canvas/set/SoundRow/Sound");
    EXPECT_EQ(Pref(Keys::Sound), 0);
    EXPECT_FLOAT_EQ(Effects()->volume, 0);
    EXPECT_EQ(Switch("Sound"), "set_sound_off");
    Press("Canvas/set/VibrationsRow/Vibrations");
    EXPECT_EQ(Pref(Keys::Vibrations), 1);
    EXPECT_EQ(Switch("Vibrations"), "set_vibration_on");
}

TEST_F(SettingsTest, AChosenLanguageShowsAtOnceAndTheGamesTablesFollowWhenTheListCloses) {
    StartToday();
    OpenSettings();
    EXPECT_FALSE(Shown("Canvas/set/selectLanguage"));
    Press("Canvas/set/Languages");
    EXPECT_EQ(Marks(), "010") << "English";
    EXPECT_EQ(Icon("EN"), "language_icon_chosen");

    Press("Canvas/set/selectLanguage/TW");
    EXPECT_EQ(Pref(Keys::CurrentLanguage), 2);
    EXPECT_EQ(Localization::Instance(world)->languageIsChinese, Language::TW);
    EXPECT_EQ(world.Get<Localize>().CurrentLanguage(), "Chinese (Traditional)");
    EXPECT_EQ(Text("Canvas/set/Languages/languageText"), "繁體中文");
    EXPECT_EQ(Marks(), "001");
    EXPECT_EQ(Icon("TW"), "language_icon_chosen");
    EXPECT_EQ(Icon("EN"), "language_icon");
    EXPECT_EQ(Text("Canvas/set/Title"), "設定") << "the scene's texts follow the package at once";
    // Two sources of text change at different times: the panel's title comes from Localize at
    // once, while the tables in DataManager are still English until the second press on Languages.
    EXPECT_EQ(data()->dailyTasks[0], "Destroy 20 items") << "the game's tables wait for the list to close";

    Press("Canvas/set/Languages");
    EXPECT_FALSE(Shown("Canvas/set/selectLanguage"));
    EXPECT_EQ(data()->dailyTasks[0], "毀壞20個物品");
    EXPECT_EQ(data()->eventTitle[0], "獲得神秘力量！");
}

TEST_F(SettingsTest, PressingSetWhileThePanelClosesClosesItAgain) {
    StartToday();
    OpenSettings();
    Press("Canvas/set/Set");
    Seconds(0.2);
    ASSERT_TRUE(Shown("Canvas/set")) << "closing counts as open";
    ui()->set->GetComponent<SettingManager>()->Set();   // the HUD's control, which the closing panel may cover
    // 0.65 s after the first press that close would be over, yet the panel still shows because the
    // second call began a new one 0.45 s ago. A further 0.1 s takes the new close past its end.
    Seconds(0.45);
    EXPECT_TRUE(Shown("Canvas/set")) << "the close started over";
    Seconds(0.1);
    EXPECT_FALSE(Shown("Canvas/set"));
    EXPECT_FALSE(Shown("Canvas/panel"));
}

TEST_F(SettingsTest, AStoredLanguageOutsideTheTableShowsTheDefaultName) {
    StartToday();
    // One value above the table and one below it. The preference changes while the game runs, so
    // the name has to be looked up again each time the panel opens.
    for (int stored : {7, -1}) {
        world.prefs.SetInt(Keys::CurrentLanguage, stored);
        OpenSettings();
        EXPECT_EQ(Text("Canvas/set/Languages/languageText"), "ENGLISH") << stored;
        Press("Canvas/set/Set");
        // The panel must be fully closed before the next pass, or the press on the settings button
        // would not open it afresh.
        Seconds(0.6);
    }
}

}  // namespace
