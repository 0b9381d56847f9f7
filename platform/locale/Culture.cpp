/*
 * Holds the world's culture as a DateTimeForm that exists from construction on, starting with the
 * fallback's. Set replaces it only once IsKnown accepts the name, and ReadFromSystem passes it the
 * name worked out by FromEnvironment and FromLocale.
 */
#include "platform/locale/Culture.h"

#include <cstdlib>

Culture::Culture(World& w) : world(w), form(std::make_unique<DateTimeForm>(fallback)) {}

bool Culture::Set(std::string_view culture) {
    if (!DateTimeForm::IsKnown(culture)) {
        world.log.Warning("culture '" + std::string(culture) + "' is unknown; keeping " + name());
        return false;
    }
    // Setting the same name again keeps the form, and with it the costly ICU formats it may have
    // made.
    if (culture != name()) form = std::make_unique<DateTimeForm>(culture);
    return true;
}

void Culture::ReadFromSystem() {
    const std::string culture = FromEnvironment();
    // Tested before Set does so that the warning can name the system as the source.
    if (!DateTimeForm::IsKnown(culture)) {
        world.log.Warning("the system's culture '" + culture + "' is unknown; using " + std::string(fallback));
        return;
    }
    Set(culture);
}

std::string Culture::FromLocale(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));   // codeset and modifier
    // The codeset is cut first, so "C.UTF-8" also counts as "C".
    if (locale.empty() || locale == "C" || locale == "POSIX") return std::string(fallback);
    std::string tag(locale);
    for (char& c : tag)
        if (c == '_') c = '-';
    return tag;
}

std::string Culture::FromEnvironment(GetEnv get) {
    if (!get) get = [](const char* variable) -> const char* { return std::getenv(variable); };
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"})
        if (const char* value = get(variable); value && *value) return FromLocale(value);
    return std::string(fallback);
}
