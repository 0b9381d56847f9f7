#pragma once
// The localisation of the scenes' fixed texts: the loaded term tables and the current language,
// chosen by name. Changing the language, or loading terms, re-translates every text that carries
// a term, those on inactive objects included; a text made later translates itself when enabled.
// A lookup falls back from the current language to English, then to the term key itself; each
// missing term, missing text and unknown language is logged once.

#include "platform/i18n/TermTable.h"
#include "platform/scene/World.h"

#include <set>
#include <string>
#include <string_view>

class Localize final : public WorldSystem {
public:
    explicit Localize(World& world) : world(world) {}
    void Run(Phase) override {}

    static constexpr std::string_view fallbackLanguage = "English";

    static void SetCurrentLanguage(World& world, std::string_view language) {
        world.Get<Localize>().SetCurrentLanguage(language);
    }
    // A name with no texts is still taken (its lookups show English) and logged once.
    void SetCurrentLanguage(std::string_view language);
    const std::string& CurrentLanguage() const { return current; }

    bool LoadTerms(const std::string& path);
    bool LoadTermsText(std::string_view text, const std::string& source);
    const TermTable& terms() const { return table; }

    // A view of the table's text (or of term itself when it has none): stable until the terms reload.
    std::string_view Translate(std::string_view term);
    void Refresh();                                  // re-translates every text carrying a term

private:
    void CheckLanguage();
    void ReportOnce(const std::string& key, const std::string& line);

    World& world;
    TermTable table;
    std::string current{fallbackLanguage};
    std::set<std::string, std::less<>> reported;     // what was logged already
};
