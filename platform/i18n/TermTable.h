#pragma once
// The translations of the scenes' fixed texts: each term (a key such as "Settings") has one text
// per language name ("Chinese", "English", "Chinese (Traditional)"). Read from JSON:
//   {"languages": ["Chinese", "English", "Chinese (Traditional)"],          (optional)
//    "terms": {"Settings": {"Chinese": "设置", "English": "Settings", "Chinese (Traditional)": "設置"}}}
// When "languages" is given, a text in another language is refused and a term lacking one of
// them is reported, so a misspelt name is caught when the file is read.
// A document that cannot be read adds nothing; a bad entry is skipped; each is one log line.

#include "platform/base/Log.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

class TermTable {
public:
    bool LoadFile(const std::string& path, Log& log);   // false when nothing could be read
    bool LoadText(std::string_view text, const std::string& source, Log& log);

    const std::string* Find(std::string_view term, std::string_view language) const;
    bool HasTerm(std::string_view term) const { return terms.find(term) != terms.end(); }
    bool HasLanguage(std::string_view language) const { return languages.find(language) != languages.end(); }
    size_t TermCount() const { return terms.size(); }
    const std::set<std::string, std::less<>>& Languages() const { return languages; }

private:
    using Translations = std::map<std::string, std::string, std::less<>>;
    std::map<std::string, Translations, std::less<>> terms;
    std::set<std::string, std::less<>> languages;       // every language that has a text
};
