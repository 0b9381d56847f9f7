#pragma once
// The settings panel "set": the switches "Music", "Sound" and "Vibrations" (each with its picture
// "setImg"), the language button "Languages" with the name "languageText", and the language list
// "selectLanguage" with the rows "CN", "EN" and "TW" (each with "countryIcon" and "hook"). The
// panel carries its SettingManager; every button is named after the method it calls.

#include "platform/scene/All.h"

class SettingManager;

namespace SettingsPanel {

GameObject* Build(World& world, Transform* canvas);   // closed, like every panel but the story's

}  // namespace SettingsPanel
