/*
 * Builds the settings dialog and connects it to a SettingManager that sits on the panel itself.
 * The switches, the language button and the language list are placed from top to bottom with a
 * running y, while the manager's arrays are filled by index, in an order that differs from the one
 * on screen. Each button calls a method of the manager directly, so nothing else has to keep track
 * of the panel's parts.
 */
#include "content/hud/SettingsPanel.h"

#include "content/hud/HudKit.h"
#include "content/hud/Pictures.h"
#include "content/i18n/SceneTexts.h"
#include "game/meta/SettingManager.h"
#include "platform/ui/All.h"

#include <string>

using namespace HudKit;

namespace SettingsPanel {

namespace {

// A row of the panel: its caption on the left; what it sets goes on the right.
Transform* Row(World& world, Transform* panel, const std::string& name, const char* term, float y) {
    RectTransform* row = Box(world, name, panel, top, Vector2(0, y), Vector2(760, 100));
    Text* caption = Label(world, "Text", row->transform(), HudKit::left, Vector2(0), Vector2(400, 90), 42, term);
    // With the pivot at the middle of its left side, the caption starts at the row's left edge
    // instead of being centred on it.
    caption->rectTransform()->SetPivot(Vector2(0, 0.5f));
    caption->alignment = TextAnchor::MiddleLeft;
    return row->transform();
}

}  // namespace

GameObject* Build(World& world, Transform* canvas) {
    GameObject* set = Panel(world, "set", canvas, Vector2(880, 800));
    Transform* t = set->transform();
    SettingManager* settings = set->AddComponent<SettingManager>();
    Title(world, set, Term::SettingsTitle);
    Press(world, "Set", t, Sprites::closeButton, topRight, Vector2(-24, -24))
        ->onClick.AddListener(settings, &SettingManager::Set);

    // Rows in the panel's order; setImg is indexed sound, music, vibration, as is setSp by pairs.
    struct Switch {
        const char* name;
        const char* term;
        void (SettingManager::*method)();
        // Index into setImg, and half the index of the "on" picture in setSp: Music is the first
        // row but has image 1, so its pictures are setSp[2] and setSp[3].
        int image;
    };
    const Switch switches[] = {{"Music", Term::SettingsMusic, &SettingManager::Music, 1},
                               {"Sound", Term::SettingsSound, &SettingManager::Sound, 0},
                               {"Vibrations", Term::SettingsVibration, &SettingManager::Vibrations, 2}};
    // Sized before the loop because the rows fill it out of order: Music comes first and writes
    // entry 1.
    settings->setImg.resize(3);
    // The switches land at -110, -230 and -350, which leaves y at -470 for the language row.
    float y = -110;
    for (const Switch& s : switches) {
        Transform* row = Row(world, t, std::string(s.name) + "Row", s.term, y);
        // Sound and vibration take musicOn here too; it does not show, as this image is made
        // transparent below.
        Button* button = Press(world, s.name, row, Sprites::musicOn, HudKit::right, Vector2(0), nullptr, Vector2(170, 80));
        button->onClick.AddListener(settings, s.method);
        button->GetComponent<Image>()->color = Color(1, 1, 1, 0);  // the picture below shows the state
        settings->setImg[size_t(s.image)] = Decor(world, "setImg", button->transform(), Sprites::musicOn, stretch);
        y -= 120;
    }
    settings->setSp = {Sprites::soundOn, Sprites::soundOff,     Sprites::musicOn,
                       Sprites::musicOff, Sprites::vibrationOn, Sprites::vibrationOff};
    // Puts every switch on its "on" picture, entries 0, 2 and 4, replacing the musicOn they were
    // all created with.
    for (int i = 0; i < 3; ++i) settings->setImg[size_t(i)]->sprite = settings->setSp[size_t(2 * i)];

    // The language: a button with the current language's name opens the row of choices below it.
    Row(world, t, "LanguageRow", Term::SettingsLanguage, y);
    // A child of the panel, not of the row, so it needs the row's y again; 60 is the margin beside
    // a row, (880 - 760) / 2.
    Button* languages =
        Press(world, "Languages", t, Sprites::button, topRight, Vector2(-60, y), nullptr, Vector2(320, 100));
    languages->onClick.AddListener(settings, &SettingManager::Languages);
    Decor(world, "Globe", languages->transform(), Sprites::globe, HudKit::left, Vector2(22, 4))
        ->rectTransform()
        ->SetPivot(Vector2(0, 0.5f));
    Text* name = Label(world, "languageText", languages->transform(), stretch, Vector2(36, 4), Vector2(-100, 0), 36);
    name->fontStyle = FontStyle::Bold;
    settings->languageText = name;

    // With y at -470 the list sits at -600, below the language row.
    RectTransform* list = Box(world, "selectLanguage", t, top, Vector2(0, y - 130), Vector2(800, 110), false);
    settings->selectLanguage = list->gameObject();
    // The marks are kept English, simplified, traditional Chinese; the rows show CN, EN, TW.
    const std::pair<const char*, const char*> rows[] = {
        {"CN", Term::SettingsLanguageCN}, {"EN", Term::SettingsLanguageEN}, {"TW", Term::SettingsLanguageTW}};
    // Turns a row's place into its mark's index: CN, row 0, has mark 1; EN, row 1, has mark 0; TW
    // keeps 2. Changing the order of rows means changing this too.
    const int markOf[] = {1, 0, 2};
    settings->hook.resize(3);
    settings->countryIcon.resize(3);
    for (int i = 0; i < 3; ++i) {
        const auto& [code, term] = rows[i];
        // Rows start at 0, 275 and 550; with the picture's width of 250 the last ends at 800, the
        // width of the list.
        Button* row = Press(world, code, list->transform(), Sprites::languageRow, HudKit::left,
                            Vector2(float(i) * 275.0f, 0), nullptr);
        row->GetComponent<RectTransform>()->SetPivot(Vector2(0, 0.5f));
        // The three rows share one listener and no argument is bound, so they differ only in name,
        // caption and place.
        row->onClick.AddListener(settings, &SettingManager::LanguageSwitch);
        Label(world, "Text", row->transform(), stretch, Vector2(20, 4), Vector2(-70, 0), 34, term);
        Image* icon = Decor(world, "countryIcon", row->transform(), Sprites::languageIcon, HudKit::left, Vector2(18, 4));
        icon->rectTransform()->SetPivot(Vector2(0, 0.5f));
        Image* check = Decor(world, "hook", row->transform(), Sprites::check, topRight, Vector2(14, 14), Vector2(48),
                             false);
        settings->countryIcon[size_t(markOf[i])] = icon;
        settings->hook[size_t(markOf[i])] = check->gameObject();
    }
    settings->countryIconSp = {Sprites::languageIcon, Sprites::languageIconChosen};
    return set;
}

}  // namespace SettingsPanel
