#pragma once
// A table of typed values by key in one SQLite file. Every write is its own committed
// transaction, so a value written survives the app being killed right after.
// A file that cannot be opened or fails its check is kept aside under a new name (never
// deleted), reported in one log line, and replaced by a fresh one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
class Log;

enum class ValueType : int { Int = 1, Bool = 2, Float = 3, Text = 4 };

class KeyValueFile {
public:
    // An empty path keeps the values in memory only (tests, and the fallback when no folder is writable).
    KeyValueFile(std::string path, std::string label, Log& log);
    ~KeyValueFile();
    KeyValueFile(const KeyValueFile&) = delete;
    KeyValueFile& operator=(const KeyValueFile&) = delete;

    std::optional<int64_t> ReadInt(std::string_view key, ValueType type) const;
    std::optional<double> ReadFloat(std::string_view key) const;
    std::optional<std::string> ReadText(std::string_view key) const;
    void WriteInt(std::string_view key, ValueType type, int64_t value);
    void WriteFloat(std::string_view key, double value);
    void WriteText(std::string_view key, std::string_view value);
    bool Has(std::string_view key) const;
    void Delete(std::string_view key);
    void DeleteAll();

    const std::string& Path() const { return path; }
    const std::string& KeptAsidePath() const { return keptAside; }  // empty unless a bad file was found

private:
    bool Open(const std::string& file, std::string& error);
    void Close();
    void KeepAside(const std::string& reason);
    sqlite3_stmt* Select(std::string_view key, ValueType type) const;
    void Upsert(std::string_view key, ValueType type, const auto& bind);
    void Report(const char* action, std::string_view key) const;

    std::string path;
    std::string label;
    std::string keptAside;
    Log& log;
    sqlite3* db = nullptr;
    sqlite3_stmt* selectStmt = nullptr;
    sqlite3_stmt* upsertStmt = nullptr;
    sqlite3_stmt* existsStmt = nullptr;
    sqlite3_stmt* deleteStmt = nullptr;
};
