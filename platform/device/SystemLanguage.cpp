/*
 * Turns a locale name into a language name. The text is cut down to its first entry without
 * codeset or modifier and its leading subtag is looked up in a fixed table; Chinese alone goes on
 * to the later subtags, which tell its written forms apart. The environment route picks one
 * variable and hands its value to the same path. The list of names is built once, from that table
 * plus the names it does not hold.
 */
#include "platform/device/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>

namespace {

struct Code {
    std::string_view iso;                // ISO 639-1, and the old codes glibc still knows
    const char* name;
};

constexpr Code codes[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"nb", "Norwegian"},
    {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},   {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"sr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},  {"sl", "Slovenian"},
    {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},          {"tr", "Turkish"},
    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"hi", "Hindi"},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The first subtag that decides wins, so "zh_Hans_TW" is simplified: hans is met before tw.
// Subtags that decide nothing are passed over.
std::string ChineseOf(std::string_view rest) {
    // rest holds the subtags after "zh": a script ("Hans", "Hant") or a region ("CN", "TW").
    while (!rest.empty()) {
        const size_t cut = rest.find_first_of("_-");
        const std::string tag = Lower(rest.substr(0, cut));
        if (tag == "hans" || tag == "cn" || tag == "sg" || tag == "my") return "ChineseSimplified";
        if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo") return "ChineseTraditional";
        // npos + 1 wraps to 0, which would give the whole rest again and never end the loop, so
        // the last subtag leaves an empty view.
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    }
    return "Chinese";
}

}  // namespace

std::string SystemLanguage::FromLocale(std::string_view locale) {
    locale = locale.substr(0, locale.find(':'));           // a LANGUAGE-style list: its first entry
    // Without this cut "zh_TW.UTF-8" would yield the subtag "tw.utf", which matches no region.
    locale = locale.substr(0, locale.find_first_of(".@"));  // codeset and modifier say nothing of language
    const size_t cut = locale.find_first_of("_-");
    const std::string language = Lower(locale.substr(0, cut));
    if (language == "zh") return ChineseOf(cut == std::string_view::npos ? std::string_view{} : locale.substr(cut + 1));
    const auto found = std::find_if(std::begin(codes), std::end(codes), [&](const Code& c) { return c.iso == language; });
    return found != std::end(codes) ? found->name : "Unknown";
}

std::string SystemLanguage::FromEnvironment(GetEnv get) {
    if (!get) get = [](const char* name) -> const char* { return std::getenv(name); };
    // The first value that is not empty decides, even if no language comes of it: LC_ALL "C" gives
    // "Unknown" though LANG is "en_US".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = get(variable); value && *value) return FromLocale(value);
    return "Unknown";
}

const std::vector<std::string>& SystemLanguage::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = {"Chinese", "ChineseSimplified", "ChineseTraditional", "Unknown"};
        for (const Code& code : codes) all.emplace_back(code.name);
        // Sorted first because unique drops only equal neighbours (three codes give "Norwegian"),
        // and the binary search in IsKnown needs the order.
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return names;
}

bool SystemLanguage::IsKnown(std::string_view name) {
    const std::vector<std::string>& names = Names();
    return std::binary_search(names.begin(), names.end(), name);
}
