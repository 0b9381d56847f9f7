/*
 * Reads JSON into a map from term to language to text, and looks texts up in it. A file is read
 * whole and then takes the same path as text already in memory. A document of the wrong shape is
 * refused before the table is touched; past those checks each entry is judged by itself, and its
 * accepted texts are merged into what earlier loads left.
 */
#include "platform/i18n/TermTable.h"

#include "platform/base/JsonText.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

using nlohmann::json;

bool TermTable::LoadFile(const std::string& path, Log& log) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log.Error("term file '" + path + "' cannot be read; no terms added");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path, log);
}

bool TermTable::LoadText(std::string_view text, const std::string& source, Log& log) {
    JsonText parsed(text);
    if (parsed.Failed()) {
        log.Error("term file '" + source + "', " + parsed.SyntaxError() + "; no terms added");
        return false;
    }
    const json& doc = parsed.Root();
    if (!doc.is_object()) {
        log.Error("term file '" + source + "' should hold an object with \"terms\", not " + JsonText::Describe(doc) +
                  "; no terms added");
        return false;
    }
    // Repeated keys are taken level by level (document, terms, each entry), so that each message
    // can name the place it concerns.
    for (const JsonText::RepeatedKey& key : parsed.TakeRepeatedKeys(doc))
        log.Error("term file '" + source + "': key " + key.Said() + " is given twice; the last one counts");
    const auto list = doc.find("terms");
    if (list == doc.end() || !list->is_object()) {
        log.Error("term file '" + source + "' has no object \"terms\"; no terms added");
        return false;
    }
    // Stays empty when "languages" is absent, is not an array or holds no names; then every
    // language is accepted and no missing text is reported.
    std::set<std::string, std::less<>> declared;
    if (const auto names = doc.find("languages"); names != doc.end()) {
        if (!names->is_array()) log.Error("term file '" + source + "': \"languages\" should be a list of names");
        else
            for (const json& name : *names)
                if (name.is_string()) declared.insert(name.get<std::string>());
                else log.Error("term file '" + source + "': language " + JsonText::Describe(name) + " is not a name");
    }
    for (const JsonText::RepeatedKey& term : parsed.TakeRepeatedKeys(*list))
        log.Error("term file '" + source + "': term " + term.Said() + " is given twice; the last one counts");
    for (const auto& [term, entry] : list->items()) {
        const std::string where = "term file '" + source + "', term '" + term + "'";
        for (const JsonText::RepeatedKey& language : parsed.TakeRepeatedKeys(entry))
            log.Error(where + ": the " + language.key + " text is given twice (line " + std::to_string(language.line) +
                      "); the last one counts");
        if (!entry.is_object()) {
            log.Error(where + ": should map language names to texts; skipped");
            continue;
        }
        Translations read;
        for (const auto& [language, value] : entry.items()) {
            if (!value.is_string()) log.Error(where + ": the " + language + " text should be a text, not " + JsonText::Describe(value) + "; skipped");
            else if (!declared.empty() && !declared.count(language))
                log.Error(where + ": language '" + language + "' is not among \"languages\"; skipped");
            else read[language] = value.get<std::string>();
        }
        for (const std::string& language : declared)
            if (!read.count(language)) log.Warning(where + " has no " + language + " text");
        // A term with no accepted text is not entered, so HasTerm stays false for it unless an
        // earlier load added it.
        if (read.empty()) continue;
        for (const auto& [language, value] : read) languages.insert(language);
        // Merged, not replaced: if an earlier load gave Chinese and English and this one gives
        // only English, the Chinese text stays.
        Translations& kept = terms[term];
        for (auto& [language, value] : read) kept[language] = std::move(value);
    }
    for (const std::string& line : parsed.Unclaimed()) log.Error("term file '" + source + "': " + line + "; the last one counts");
    // Also true when entries were skipped: only a document refused as a whole gives false.
    return true;
}

// The pointer leads to the table's own string, so a later load that gives the same term and
// language changes the text behind it.
const std::string* TermTable::Find(std::string_view term, std::string_view language) const {
    const auto entry = terms.find(term);
    if (entry == terms.end()) return nullptr;
    const auto text = entry->second.find(language);
    return text == entry->second.end() ? nullptr : &text->second;
}
