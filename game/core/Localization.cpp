/*
 * Maps the device's system language to one of three and spreads it in Awake: to the text package,
 * to the stored preference through GameModel, and to this object's field. The world's slot decides
 * which object does so.
 */
#include "game/core/Localization.h"

#include "game/core/GameModel.h"
#include "game/core/Keys.h"
#include "platform/device/Application.h"
#include "platform/i18n/Localize.h"
#include "platform/store/PreferenceStore.h"

Language Localization::FromSystemLanguage(std::string_view name) {
    // Plain "Chinese" is matched exactly, as a contained match would also take
    // "ChineseTraditional".
    if (name.find("ChineseSimplified") != std::string_view::npos || name == "Chinese") return Language::CN;
    if (name.find("ChineseTraditional") != std::string_view::npos) return Language::TW;
    return Language::EN;
}

std::string_view Localization::PackageName(Language language) {
    switch (language) {
        case Language::CN: return "Chinese";
        case Language::TW: return "Chinese (Traditional)";
        case Language::EN: break;
    }
    return "English";
}

void Localization::Awake() {
    if (Localization* held = Instance(world()); held && held != this) {
        world().Destroy(gameObject());
        return;
    }
    world().slots.Set(this);
    world().DontDestroyOnLoad(gameObject());

    // The stored "CurrentLanguage" is deliberately not read: the system language rules each launch.
    const Language language = FromSystemLanguage(world().Get<Application>().systemLanguage);
    Localize::SetCurrentLanguage(world(), PackageName(language));
    world().Get<GameModel>().SetLanguage(language);
    SetLanguageIsChinese(language);
}

void Localization::OnDestroy() {
    // A duplicate removed in Awake can come through here too and must leave the first one's slot
    // alone.
    if (Instance(world()) == this) world().slots.Set<Localization>(nullptr);
}
