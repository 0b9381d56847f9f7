/*
 * Flips the stored switches and changes the language, then brings volumes, pictures and texts into
 * line. Each switch goes through Toggle, whose result drives the picture and, for music and sound,
 * the volume. A language choice goes to GameModel, the scene texts and Localization in turn, and
 * the list is marked again afterwards. DataManager's own language update waits until Languages
 * closes the list.
 */
#include "game/meta/SettingManager.h"

#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameModel.h"
#include "game/core/Keys.h"
#include "game/core/Language.h"
#include "game/core/Localization.h"
#include "game/hud/UIManager.h"
#include "platform/i18n/Localize.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Pictures in setSp and switch pictures in setImg.
enum SwitchPicture { soundOn = 0, soundOff = 1, musicOn = 2, musicOff = 3, vibrationOn = 4, vibrationOff = 5 };
// These values index setImg, while SwitchPicture indexes setSp, so both lists must be filled in
// the order of their enum.
enum SwitchImage { soundImage = 0, musicImage = 1, vibrationImage = 2 };

// The rows of hook and countryIcon by Language: CN is row 1, EN row 0, TW row 2.
constexpr int rowOfLanguage[languageCount] = {1, 0, 2};

void PlaySound(const World& world, const char* name) {
    if (AudioManager* audio = AudioManager::Instance(world)) audio->PlaySound(name);
}

void SetVolume(const Ref<AudioSource>& player, float volume) {
    if (player) player->volume = volume;
}

// The stored language, held to the three the tables have.
int StoredLanguage(const World& world) {
    // The result serves as an index, so a stored value outside 0 to languageCount - 1 is replaced
    // by the default.
    const int language = world.prefs.GetInt(Keys::CurrentLanguage, Keys::defaultLanguage);
    return language >= 0 && language < languageCount ? language : Keys::defaultLanguage;
}

}  // namespace

void SettingManager::Set() {
    PlaySound(world(), "Click");
    UIManager* ui = UIManager::Instance(world());
    if (!ui) return;
    // A panel still closing is shown, so a press then closes it again.
    if (ui->set && ui->set->activeInHierarchy()) {
        // Closing returns early, so the switches and the language name are read only on opening.
        ui->ClosePanel(ui->setCloseTween);
        return;
    }
    ui->OpenPanel(ui->set, ui->setOpenTween);
    const PreferenceStore& prefs = world().prefs;
    // Only a stored 0 means off; any other number shows as on, and a switch never stored takes
    // Keys::defaultOn.
    ShowSwitch(musicImage, prefs.GetInt(Keys::Music, Keys::defaultOn) == 0 ? musicOff : musicOn);
    ShowSwitch(soundImage, prefs.GetInt(Keys::Sound, Keys::defaultOn) == 0 ? soundOff : soundOn);
    ShowSwitch(vibrationImage, prefs.GetInt(Keys::Vibrations, Keys::defaultOn) == 0 ? vibrationOff : vibrationOn);
    ShowLanguageName();
}

// Hands GameModel the opposite of the stored state: 0 turns on, any other number turns off. The
// new state is returned so that callers set volume and picture without reading the store again.
bool SettingManager::Toggle(std::string_view key) {
    const bool on = world().prefs.GetInt(key, Keys::defaultOn) == 0;
    world().Get<GameModel>().SetSwitch(key, on);
    return on;
}

// The player keeps playing or stays stopped: only its volume changes.
void SettingManager::Music() {
    PlaySound(world(), "Click");
    const bool on = Toggle(Keys::Music);
    if (AudioManager* audio = AudioManager::Instance(world())) SetVolume(audio->MusicPlayer, on ? 1.0f : 0.0f);
    ShowSwitch(musicImage, on ? musicOn : musicOff);
}

void SettingManager::Sound() {
    // The click is asked for before the switch flips, so the request is made under the old
    // setting.
    PlaySound(world(), "Click");
    const bool on = Toggle(Keys::Sound);
    if (AudioManager* audio = AudioManager::Instance(world())) SetVolume(audio->SoundPlayer, on ? 1.0f : 0.0f);
    ShowSwitch(soundImage, on ? soundOn : soundOff);
}

// Vibration has no player whose volume could follow, so only the stored switch and its picture
// change.
void SettingManager::Vibrations() {
    PlaySound(world(), "Click");
    ShowSwitch(vibrationImage, Toggle(Keys::Vibrations) ? vibrationOn : vibrationOff);
}

void SettingManager::Languages() {
    PlaySound(world(), "Click");
    if (!selectLanguage) return;
    // Looks at the list's own active flag. Closing is the moment DataManager is told to follow the
    // language; opening marks the current row instead.
    if (selectLanguage->activeSelf()) {
        selectLanguage->SetActive(false);
        if (DataManager* data = DataManager::Instance(world())) data->Languages();
    } else {
        selectLanguage->SetActive(true);
        LanguageStatus();
    }
}

void SettingManager::LanguageSwitch() {
    PlaySound(world(), "Click");
    const GameObject* pressed = world().Get<EventSystem>().currentSelectedGameObject();
    // A view into the pressed object's name, used only within this call. With nothing selected it
    // is empty and matches no row, so the language stays and only the display is refreshed.
    const std::string_view name = pressed ? std::string_view(pressed->name) : std::string_view();
    const std::pair<std::string_view, Language> rows[] = {{"CN", Language::CN}, {"EN", Language::EN}, {"TW", Language::TW}};
    for (const auto& [row, language] : rows) {
        if (name != row) continue;
        world().Get<GameModel>().SetLanguage(language);
        Localize::SetCurrentLanguage(world(), Localization::PackageName(language));
        if (Localization* localization = Localization::Instance(world())) localization->SetLanguageIsChinese(language);
    }
    // Both redraws come after the loop because they read what it changed: the name comes from the
    // preference store, the marks from Localization.
    ShowLanguageName();
    LanguageStatus();
}

// Clears the rows first and then marks one, so an earlier choice cannot stay checked. For CN,
// language 0, rowOfLanguage gives row 1. A missing icon or check mark is skipped on its own,
// without affecting the other.
void SettingManager::LanguageStatus() {
    auto mark = [this](int row, bool chosen) {
        if (row < int(countryIcon.size()) && countryIcon[size_t(row)]) {
            Image* icon = countryIcon[size_t(row)];
            const size_t picture = chosen ? 1 : 0;
            if (picture < countryIconSp.size()) icon->sprite = countryIconSp[picture];
            // Follows the sprite change so that the image takes the size of the picture it now
            // shows.
            icon->SetNativeSize();
        }
        if (row < int(hook.size()) && hook[size_t(row)]) hook[size_t(row)]->SetActive(chosen);
    };
    for (int row = 0; row < languageCount; ++row) mark(row, false);
    const Localization* localization = Localization::Instance(world());
    // Localization's current value wins; the stored one is used only when there is no
    // Localization. A value outside the three languages leaves the list unmarked.
    const int language = localization ? int(localization->languageIsChinese) : StoredLanguage(world());
    if (language >= 0 && language < languageCount) mark(rowOfLanguage[language], true);
}

// Only the upper bounds are checked, so pass values of the two enums, which are never negative.
// Lists that are too short leave the old picture.
void SettingManager::ShowSwitch(int image, int picture) {
    if (image < int(setImg.size()) && setImg[size_t(image)] && picture < int(setSp.size()))
        setImg[size_t(image)]->sprite = setSp[size_t(picture)];
}

void SettingManager::ShowLanguageName() {
    const DataManager* data = DataManager::Instance(world());
    // StoredLanguage keeps the index from being negative, but the table may hold fewer names,
    // hence the size check below.
    const int language = StoredLanguage(world());
    if (languageText && data && language < int(data->languageText.size()))
        languageText->text = data->languageText[size_t(language)];
}
