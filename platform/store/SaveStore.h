#pragma once
// Typed values by key in the game's one save file, held in memory (see KeyValueFile). Load gives
// the default for a missing key, for a key saved with another type and for a number the asked type
// cannot hold (logged once per key). Save keeps integers that fit 64 signed bits, booleans, real
// numbers but NaN, and texts; an unsigned value above the signed range is refused with a line.

#include "platform/store/KeyValueFile.h"
#include "platform/store/StoreRange.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

class SaveStore {
public:
    SaveStore(std::string path, Log& log, StoreSettings settings = {}) : file(std::move(path), "Save", log, settings) {}

    template <class T>
    void Save(std::string_view key, const T& value);
    template <class T>
    T Load(std::string_view key, const T& defaultValue) const;

    bool KeyExists(std::string_view key) const { return file.Has(key); }
    void Reserve(std::string_view key) { file.Reserve(key); }  // see KeyValueFile::Reserve
    void DeleteKey(std::string_view key) { file.Delete(key); }

    void CommitFrame(double realTime) { file.CommitFrame(realTime); }
    bool Flush() { return file.Flush(); }
    const KeyValueFile& File() const { return file; }
    KeyValueFile& File() { return file; }

private:
    KeyValueFile file;
};

template <class T>
void SaveStore::Save(std::string_view key, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        file.WriteInt(key, ValueType::Bool, value ? 1 : 0);
    } else if constexpr (std::is_integral_v<T>) {
        if (!std::in_range<int64_t>(value)) {
            if (file.FirstReport(key))
                file.Report(key, "not written: " + std::to_string(value) + " is above the largest integer the store keeps");
            return;
        }
        file.WriteInt(key, ValueType::Int, int64_t(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        file.WriteFloat(key, double(value));
    } else {
        file.WriteText(key, std::string_view(value));
    }
}

template <class T>
T SaveStore::Load(std::string_view key, const T& defaultValue) const {
    if constexpr (std::is_same_v<T, bool>) {
        const auto v = file.ReadInt(key, ValueType::Bool);
        return v ? *v != 0 : defaultValue;
    } else if constexpr (std::is_integral_v<T>) {
        return StoreRange::Held<T>(file, key, file.ReadInt(key, ValueType::Int), defaultValue);
    } else if constexpr (std::is_floating_point_v<T>) {
        return StoreRange::Held<T>(file, key, file.ReadFloat(key), defaultValue);
    } else {
        const auto v = file.ReadText(key);
        return v ? T(std::string(*v)) : defaultValue;
    }
}
