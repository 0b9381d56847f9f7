#pragma once
// The settings panel "set": the switches "Music", "Sound" and "Vibrations" (each with its picture
// "setImg", a track with what it switches in its knob), the language button "Languages" showing
// "languageText", and under it the language list "selectLanguage", a row of "CN", "EN" and "TW"
// (each with "countryIcon" and "hook"). The panel carries its SettingManager; every button is
// named after the method it calls, "Set" closing the panel.

#include "platform/scene/All.h"

class SettingManager;

namespace SettingsPanel {

GameObject* Build(World& world, Transform* canvas);   // closed, like every panel but the story's

}  // namespace SettingsPanel
