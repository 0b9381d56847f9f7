/*
 * Loads the term file into the world's localisation, then checks each key of Term::all against it;
 * a failed load returns before that check.
 */
#include "content/i18n/SceneTexts.h"

#include "platform/i18n/Localize.h"

#include <filesystem>

bool LoadSceneTexts(World& world, const std::string& contentRoot) {
    Localize& localize = world.Get<Localize>();
    if (!localize.LoadTerms((std::filesystem::path(contentRoot) / "i18n" / "terms.json").string())) return false;
    for (const char* key : Term::all)
        if (!localize.terms().HasTerm(key)) world.log.Error(std::string("scene texts lack the term '") + key + "'");
    return true;
}
