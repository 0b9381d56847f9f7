/*
 * Serves translations to the LocalizedText components of a world. A new language or a successful
 * load first checks the language against the table, then Refresh calls OnLocalize on the
 * components, and each comes back through Translate for its text. Problems go through ReportOnce,
 * whose set of keys lasts as long as the object.
 */
#include "platform/i18n/Localize.h"

#include "platform/i18n/LocalizedText.h"

#include <vector>

void Localize::SetCurrentLanguage(std::string_view language) {
    current = language;
    CheckLanguage();
    Refresh();
}

bool Localize::LoadTerms(const std::string& path) {
    const bool read = table.LoadFile(path, world.log);
    if (read) {
        CheckLanguage();
        Refresh();
    }
    return read;
}

bool Localize::LoadTermsText(std::string_view text, const std::string& source) {
    const bool read = table.LoadText(text, source, world.log);
    if (read) {
        CheckLanguage();
        Refresh();
    }
    return read;
}

void Localize::CheckLanguage() {
    // Before any table is loaded every name is unknown; that is the loading order, not an error.
    if (table.TermCount() > 0 && !table.HasLanguage(current))
        ReportOnce("language\n" + current, "no texts in language '" + current + "'; English is shown");
}

std::string_view Localize::Translate(std::string_view term) {
    if (const std::string* text = table.Find(term, current)) return *text;
    // Not logged, since a successful load refreshes the texts that were given their bare key here.
    if (table.TermCount() == 0) return term;  // not loaded yet
    if (!table.HasTerm(term)) {
        ReportOnce("term\n" + std::string(term), "no term '" + std::string(term) + "'; its key is shown");
        return term;
    }
    if (const std::string* english = table.Find(term, fallbackLanguage)) {
        // With an unknown language each term would land here, and one wrong name would log a line
        // per term.
        if (table.HasLanguage(current))  // an unknown language was reported once already
            ReportOnce("text\n" + std::string(term) + "\n" + current,
                       "term '" + std::string(term) + "' has no " + current + " text; English is shown");
        return *english;
    }
    const std::string missing = current == fallbackLanguage ? "has no " + current + " text"
                                                            : "has neither a " + current + " nor an English text";
    // The "\nEnglish" suffix keeps this key apart from the one above, so a term that gains an
    // English text in a later load can still be reported as lacking the current one.
    ReportOnce("text\n" + std::string(term) + "\n" + current + "\nEnglish",
               "term '" + std::string(term) + "' " + missing + "; its key is shown");
    return term;
}

void Localize::Refresh() {
    std::vector<LocalizedText*> texts;
    world.FindObjectsOfType<LocalizedText>(texts, true);
    for (LocalizedText* t : texts) t->OnLocalize();
}

void Localize::ReportOnce(const std::string& key, const std::string& line) {
    // insert yields false for a key already held, so reloading or refreshing does not repeat a
    // line.
    if (reported.insert(key).second) world.log.Warning(line);
}
