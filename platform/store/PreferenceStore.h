#pragma once
// Integer, real and text preferences by key. A key stored with another type than the one read
// reads as the default.

#include "platform/store/KeyValueFile.h"

#include <string>
#include <string_view>

class PreferenceStore {
public:
    PreferenceStore(std::string path, Log& log) : file(std::move(path), "Preference", log) {}

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value) { file.WriteInt(key, ValueType::Int, value); }
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    void SetFloat(std::string_view key, float value) { file.WriteFloat(key, value); }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value) { file.WriteText(key, value); }
    bool HasKey(std::string_view key) const { return file.Has(key); }
    void DeleteKey(std::string_view key) { file.Delete(key); }
    void DeleteAll() { file.DeleteAll(); }

    const KeyValueFile& File() const { return file; }

private:
    KeyValueFile file;
};
