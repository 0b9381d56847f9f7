#pragma once
// The three languages of the game. The numbers are stored in "CurrentLanguage" and index every
// language-indexed table.

#include <cstdint>

enum class Language : int32_t {
    CN = 0,  // simplified Chinese
    EN = 1,  // English
    TW = 2,  // traditional Chinese
};
constexpr Language FieldEnumLast(Language) { return Language::TW; }

inline constexpr int languageCount = 3;
