#pragma once
// The device's language as the usual engine names it ("ChineseSimplified", "English", ...),
// worked out from a POSIX locale name such as "zh_CN.UTF-8" or "pt_BR@euro".

#include <string>
#include <string_view>
#include <vector>

class SystemLanguage {
public:
    // "zh_CN" and "zh_Hans" are simplified, "zh_TW", "zh_HK", "zh_MO" and "zh_Hant" traditional,
    // a bare "zh" is "Chinese"; "C", "POSIX", "" and unknown codes are "Unknown".
    static std::string FromLocale(std::string_view locale);

    // The locale that decides messages: LC_ALL, else LC_MESSAGES, else LANG (the first not empty).
    using GetEnv = const char* (*)(const char* name);
    static std::string FromEnvironment(GetEnv get = nullptr);   // nullptr reads the process environment

    // Every name the two above can give, in alphabetical order, each once.
    static const std::vector<std::string>& Names();
    static bool IsKnown(std::string_view name);
};
