#include "platform/store/PreferenceStore.h"

#include <limits>

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto v = file.ReadInt(key, ValueType::Int);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return defaultValue;
    return int(*v);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto v = file.ReadFloat(key);
    return v ? float(*v) : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto v = file.ReadText(key);
    return v ? std::move(*v) : std::string(defaultValue);
}
