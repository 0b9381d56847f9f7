// Any rows in a store file's table entries(key, type, value), as another program or a damaged
// disk may leave them: each key reads back exactly as its row says, or as the default.
//
// The input is a list of rows, each: a key (a length byte, then bytes), how `type` is given and
// how `value` is (a tag byte each, then its bytes: a small number, 8 bytes of an integer or a
// real, or a length byte and the bytes of a text or a blob). The first byte is the file's format
// version. The expected reading is taken from the file by SQL, not from the input, as SQLite
// converts a value to the column's kind where it can.
#include "fuzz/FuzzCheck.h"
#include "platform/base/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

namespace {

struct Input {
    const uint8_t* at;
    const uint8_t* end;
    bool Empty() const { return at == end; }
    uint8_t Byte() { return at < end ? *at++ : 0; }
    std::string Bytes(size_t n) {
        n = std::min<size_t>(n, size_t(end - at));
        std::string out(reinterpret_cast<const char*>(at), n);
        at += n;
        return out;
    }
    template <class T>
    T Raw() {
        T value{};
        const std::string bytes = Bytes(sizeof(T));
        std::memcpy(&value, bytes.data(), bytes.size());
        return value;
    }
};

// Binds one value of the kind the tag says.
void Bind(sqlite3_stmt* stmt, int column, Input& in) {
    switch (in.Byte() % 6) {
    case 0: sqlite3_bind_int64(stmt, column, int64_t(in.Byte() % 8) - 2); break;   // -2 to 5, around the kinds
    case 1: sqlite3_bind_int64(stmt, column, in.Raw<int64_t>()); break;
    case 2: sqlite3_bind_double(stmt, column, in.Raw<double>()); break;
    case 3: {
        const std::string text = in.Bytes(in.Byte() % 32);
        sqlite3_bind_text(stmt, column, text.data(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    case 4: {
        const std::string blob = in.Bytes(in.Byte() % 32);
        sqlite3_bind_blob(stmt, column, blob.data(), int(blob.size()), SQLITE_TRANSIENT);
        break;
    }
    default: sqlite3_bind_null(stmt, column); break;
    }
}

std::string FilePath() {
    const char* dir = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    return std::string(dir) + "/smash-fuzz-store-" + std::to_string(getpid()) + ".db";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = FilePath();
    std::filesystem::remove(path);
    Input in{data, data + size};
    sqlite3* db = nullptr;
    FuzzCheck(sqlite3_open(path.c_str(), &db) == SQLITE_OK, "the store file cannot be made");
    const std::string version = "PRAGMA user_version = " + std::to_string(in.Byte() % 3);
    sqlite3_exec(db, "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)", nullptr,
                 nullptr, nullptr);
    sqlite3_exec(db, version.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries VALUES (?, ?, ?)", -1, &insert, nullptr);
    for (int row = 0; row < 8 && !in.Empty(); ++row) {
        const std::string key = in.Bytes(in.Byte() % 8);
        sqlite3_bind_text(insert, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        Bind(insert, 2, in);
        Bind(insert, 3, in);
        sqlite3_step(insert);   // a null type is refused: that row is simply not there
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);

    Log log(nullptr);
    const StoreSettings settings{.busyWaitMs = 0, .mayWrite = false};
    const SaveStore save(path, log, settings);
    const PreferenceStore preferences(path, log, settings);

    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, type, value FROM entries", -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const std::string key(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)), size_t(sqlite3_column_bytes(rows, 0)));
        const bool typed = sqlite3_column_type(rows, 1) == SQLITE_INTEGER;
        const int64_t type = sqlite3_column_int64(rows, 1);
        const int storage = sqlite3_column_type(rows, 2);
        const int64_t integer = sqlite3_column_int64(rows, 2);
        const double real = sqlite3_column_double(rows, 2);
        const bool isInt = typed && type == int64_t(ValueType::Int) && storage == SQLITE_INTEGER;
        const bool isBool = typed && type == int64_t(ValueType::Bool) && storage == SQLITE_INTEGER;
        const bool isFloat = typed && type == int64_t(ValueType::Float) && storage == SQLITE_FLOAT;
        const bool isText = typed && type == int64_t(ValueType::Text) && storage == SQLITE_TEXT;
        std::string text;
        if (isText) text.assign(reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)), size_t(sqlite3_column_bytes(rows, 2)));

        FuzzCheck(save.KeyExists(key), "a stored key is missing");
        FuzzCheck(save.Load<int64_t>(key, -7) == (isInt ? integer : -7), "integer read otherwise than its row says");
        FuzzCheck(save.Load<bool>(key, false) == (isBool && integer != 0), "boolean read otherwise than its row says");
        const double readReal = save.Load<double>(key, -7.5);
        FuzzCheck(isFloat ? std::bit_cast<uint64_t>(readReal) == std::bit_cast<uint64_t>(real) : readReal == -7.5, "real read otherwise than its row says");
        FuzzCheck(save.Load<std::string>(key, "none") == (isText ? text : "none"), "text read otherwise than its row says");
        // The narrower kinds, which hold what fits and the default otherwise.
        const int small = save.Load<int>(key, -7);
        FuzzCheck(small == (isInt && std::in_range<int>(integer) ? int(integer) : -7), "32-bit integer read otherwise than its row says");
        FuzzCheck(preferences.GetInt(key, -7) == small, "preference integer read otherwise than its row says");
        (void)save.Load<uint8_t>(key, 0);
        (void)save.Load<float>(key, 0.0f);
        (void)preferences.GetFloat(key, 0.0f);
        FuzzCheck(preferences.GetString(key, "none") == (isText ? text : "none"), "preference text read otherwise than its row says");
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return 0;
}
