#pragma once
// The language of the run. The first Localization of a run picks it from the device's system
// language at every launch (a language chosen in the settings lasts only until the next launch),
// hands its name to the scene-text package and stores it as "CurrentLanguage". It survives scene
// changes; a second one removes its own scene object.

#include "game/core/Language.h"
#include "platform/scene/All.h"

#include <string_view>

class Localization final : public ComponentOf<Localization> {
public:
    static Localization* Instance(const World& world) { return world.slots.Get<Localization>(); }

    void SetLanguageIsChinese(Language language) { languageIsChinese = language; }

    // "ChineseSimplified" (contained) or exactly "Chinese": CN; "ChineseTraditional": TW; else EN.
    static Language FromSystemLanguage(std::string_view systemLanguage);
    // The scene-text package's name of a language: "Chinese", "English", "Chinese (Traditional)".
    static std::string_view PackageName(Language language);

    Language languageIsChinese = Language::EN;  // the language of this run

    FIELDS(Localization, languageIsChinese)

protected:
    void Awake() override;
    void OnDestroy() override;
};
