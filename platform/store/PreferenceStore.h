#pragma once
// Integer, real and text preferences by key, held in memory and kept in a file (see KeyValueFile).
// A key stored with another type than the one read, or an integer outside the 32-bit range, reads
// as the default; that is logged once per key.

#include "platform/store/KeyValueFile.h"

#include <string>
#include <string_view>

class PreferenceStore {
public:
    PreferenceStore(std::string path, Log& log, StoreSettings settings = {})
        : file(std::move(path), "Preference", log, settings) {}

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value) { file.WriteInt(key, ValueType::Int, value); }
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    void SetFloat(std::string_view key, float value) { file.WriteFloat(key, value); }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value) { file.WriteText(key, value); }
    bool HasKey(std::string_view key) const { return file.Has(key); }
    void Reserve(std::string_view key) { file.Reserve(key); }  // see KeyValueFile::Reserve
    void DeleteKey(std::string_view key) { file.Delete(key); }
    void DeleteAll() { file.DeleteAll(); }

    void CommitFrame(double realTime) { file.CommitFrame(realTime); }
    bool Flush() { return file.Flush(); }
    const KeyValueFile& File() const { return file; }
    KeyValueFile& File() { return file; }

private:
    KeyValueFile file;
};
