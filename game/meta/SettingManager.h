#pragma once
// The settings panel: music, sound and vibration switches stored at once and shown as on/off
// pictures (music and sound also set their player's volume), and the language list, whose choice
// is stored, handed to the scene texts and to Localization at once; the game's own tables follow
// when the list is closed. The switches live only in the preference store and the volumes; the
// panel reads them afresh each time it opens.

#include "platform/scene/All.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

class SettingManager final : public ComponentOf<SettingManager> {
public:
    void Set();                                 // opens the panel, or closes it while it is shown
    void Music();
    void Sound();
    void Vibrations();
    void Languages();                           // opens the language list, or closes it
    void LanguageSwitch();                      // a language row, told by its name "CN", "EN" or "TW"

    Ref<GameObject> selectLanguage;             // the language list
    std::vector<Ref<GameObject>> hook;          // check marks: English, simplified, traditional Chinese
    std::vector<std::string> setSp;             // sound on, off, music on, off, vibration on, off
    std::vector<std::string> countryIconSp;     // language not chosen, chosen
    std::vector<Ref<Image>> setImg;             // switch pictures: sound, music, vibration
    std::vector<Ref<Image>> countryIcon;        // row pictures: English, simplified, traditional Chinese
    Ref<Text> languageText;                     // the current language's name

    FIELDS(SettingManager, selectLanguage, hook, setSp, countryIconSp, setImg, countryIcon, languageText)

private:
    void LanguageStatus();                      // marks the current language in the list
    void ShowSwitch(int image, int picture);
    void ShowLanguageName();
    bool Toggle(std::string_view key);          // flips a stored switch; true when now on
};
