/*
 * Answers preference reads from the KeyValueFile. Numbers pass through StoreRange::Held with the
 * caller's default; text is copied, so the result outlives later writes, unlike the view ReadText
 * returns.
 */
#include "platform/store/PreferenceStore.h"

#include "platform/store/StoreRange.h"

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    return StoreRange::Held<int>(file, key, file.ReadInt(key, ValueType::Int), defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return StoreRange::Held<float>(file, key, file.ReadFloat(key), defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto v = file.ReadText(key);
    return std::string(v ? *v : defaultValue);
}
