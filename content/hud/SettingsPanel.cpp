#include "content/hud/SettingsPanel.h"

#include "content/hud/HudKit.h"
#include "content/hud/Pictures.h"
#include "content/i18n/SceneTexts.h"
#include "game/meta/SettingManager.h"
#include "platform/ui/All.h"

#include <string>

using namespace HudKit;

namespace SettingsPanel {

GameObject* Build(World& world, Transform* canvas) {
    GameObject* set = Panel(world, "set", canvas, Vector2(900, 1000));
    Transform* t = set->transform();
    SettingManager* settings = set->AddComponent<SettingManager>();
    Label(world, "Title", t, top, Vector2(0, -40), Vector2(800, 90), 56, Term::SettingsTitle);
    Press(world, "Set", t, Sprites::closeButton, topRight, Vector2(-20, -20))
        ->onClick.AddListener(settings, &SettingManager::Set);

    // Rows in the panel's order; setImg is indexed sound, music, vibration.
    struct Switch {
        const char* name;
        const char* term;
        void (SettingManager::*method)();
        int image;
    };
    const Switch switches[] = {{"Music", Term::SettingsMusic, &SettingManager::Music, 1},
                               {"Sound", Term::SettingsSound, &SettingManager::Sound, 0},
                               {"Vibrations", Term::SettingsVibration, &SettingManager::Vibrations, 2}};
    settings->setImg.resize(3);
    float y = -200;
    for (const Switch& s : switches) {
        RectTransform* row = Box(world, std::string(s.name) + "Row", t, top, Vector2(0, y), Vector2(760, 110));
        Label(world, "Text", row->transform(), left, Vector2(0, 0), Vector2(400, 90), 44, s.term)
            ->rectTransform()
            ->SetPivot(Vector2(0, 0.5f));
        Button* button = Press(world, s.name, row->transform(), Sprites::switchOn, topRight, Vector2(0, -19));
        button->onClick.AddListener(settings, s.method);
        button->GetComponent<Image>()->color = Color(1, 1, 1, 0);   // the picture below shows the state
        Image* picture = Picture(world, "setImg", button->transform(), Sprites::switchOn, stretch);
        picture->raycastTarget = false;
        settings->setImg[size_t(s.image)] = picture;
        y -= 140;
    }
    settings->setSp = {Sprites::switchOn, Sprites::switchOff, Sprites::switchOn,
                       Sprites::switchOff, Sprites::switchOn, Sprites::switchOff};

    Press(world, "Languages", t, Sprites::button, top, Vector2(0, y - 20), Term::SettingsLanguage)
        ->onClick.AddListener(settings, &SettingManager::Languages);
    settings->languageText =
        Label(world, "languageText", t, top, Vector2(0, y - 150), Vector2(400, 60), 36);

    RectTransform* list = Box(world, "selectLanguage", t, top, Vector2(0, y - 200), Vector2(600, 360), false);
    settings->selectLanguage = list->gameObject();
    // The marks are kept English, simplified, traditional Chinese; the rows show CN, EN, TW.
    const std::pair<const char*, const char*> rows[] = {
        {"CN", Term::SettingsLanguageCN}, {"EN", Term::SettingsLanguageEN}, {"TW", Term::SettingsLanguageTW}};
    const int markOf[] = {1, 0, 2};
    settings->hook.resize(3);
    settings->countryIcon.resize(3);
    float rowY = 0;
    for (int i = 0; i < 3; ++i) {
        const auto& [name, term] = rows[i];
        Button* row = Press(world, name, list->transform(), Sprites::languageRow, top, Vector2(0, rowY), term);
        row->onClick.AddListener(settings, &SettingManager::LanguageSwitch);
        Image* icon = Picture(world, "countryIcon", row->transform(), Sprites::languageIcon, HudKit::left, Vector2(20, 0));
        icon->raycastTarget = false;
        Image* check = Picture(world, "hook", row->transform(), Sprites::check, HudKit::left, Vector2(20, 0),
                               Vector2(0), false);
        check->raycastTarget = false;
        settings->countryIcon[size_t(markOf[i])] = icon;
        settings->hook[size_t(markOf[i])] = check->gameObject();
        rowY -= 120;
    }
    settings->countryIconSp = {Sprites::languageIcon, Sprites::languageIconChosen};
    return set;
}

}  // namespace SettingsPanel
