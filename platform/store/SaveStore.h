#pragma once
// Typed values by key in the game's one save file. Load gives the default for a missing key
// and for a key saved with another type.

#include "platform/store/KeyValueFile.h"

#include <string>
#include <string_view>
#include <limits>
#include <type_traits>

class SaveStore {
public:
    SaveStore(std::string path, Log& log) : file(std::move(path), "Save", log) {}

    template <class T>
    void Save(std::string_view key, const T& value);
    template <class T>
    T Load(std::string_view key, const T& defaultValue) const;

    bool KeyExists(std::string_view key) const { return file.Has(key); }
    void DeleteKey(std::string_view key) { file.Delete(key); }

    const KeyValueFile& File() const { return file; }

private:
    KeyValueFile file;
};

template <class T>
void SaveStore::Save(std::string_view key, const T& value) {
    if constexpr (std::is_same_v<T, bool>) file.WriteInt(key, ValueType::Bool, value ? 1 : 0);
    else if constexpr (std::is_integral_v<T>) file.WriteInt(key, ValueType::Int, int64_t(value));
    else if constexpr (std::is_floating_point_v<T>) file.WriteFloat(key, double(value));
    else file.WriteText(key, std::string_view(value));
}

template <class T>
T SaveStore::Load(std::string_view key, const T& defaultValue) const {
    if constexpr (std::is_same_v<T, bool>) {
        const auto v = file.ReadInt(key, ValueType::Bool);
        return v ? *v != 0 : defaultValue;
    } else if constexpr (std::is_integral_v<T>) {
        const auto v = file.ReadInt(key, ValueType::Int);
        if (!v || *v < int64_t(std::numeric_limits<T>::min()) || *v > int64_t(std::numeric_limits<T>::max()))
            return defaultValue;
        return T(*v);
    } else if constexpr (std::is_floating_point_v<T>) {
        const auto v = file.ReadFloat(key);
        return v ? T(*v) : defaultValue;
    } else {
        auto v = file.ReadText(key);
        return v ? T(std::move(*v)) : defaultValue;
    }
}
