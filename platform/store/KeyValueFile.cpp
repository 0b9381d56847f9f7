#include "platform/store/KeyValueFile.h"

#include "platform/base/Log.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const char* schema = "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

std::string AsideName(const std::string& file) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string name = file + ".corrupt-" + stamp;
    for (int n = 2; fs::exists(name); ++n) name = file + ".corrupt-" + stamp + "-" + std::to_string(n);
    return name;
}

// Keeps the statement reusable whatever path the caller leaves by.
struct Reset {
    sqlite3_stmt* stmt;
    ~Reset() {
        if (stmt) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    }
};

}  // namespace

KeyValueFile::KeyValueFile(std::string file, std::string name, Log& logTo)
    : path(std::move(file)), label(std::move(name)), log(logTo) {
    std::string error;
    if (path.empty()) {
        Open(":memory:", error);
        return;
    }
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (Open(path, error)) return;
    Close();
    if (fs::exists(path)) {
        KeepAside(error);
        if (Open(path, error)) return;
        Close();
    }
    log.Error(label + " store '" + path + "' cannot be opened (" + error + "); this run keeps it in memory only");
    Open(":memory:", error);
}

KeyValueFile::~KeyValueFile() { Close(); }

bool KeyValueFile::Open(const std::string& file, std::string& error) {
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        return false;
    }
    sqlite3_busy_timeout(db, 2000);
    // WAL with NORMAL sync: each commit is in the file when the call returns, so killing the
    // app loses nothing, and a write costs no disk flush on the main thread.
    if (!Exec(db, "PRAGMA journal_mode=WAL", error) || !Exec(db, "PRAGMA synchronous=NORMAL", error)) return false;
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    const bool ok = sqlite3_step(check) == SQLITE_ROW &&
                    std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    if (!ok) error = sqlite3_errmsg(db) == std::string_view("not an error") ? "integrity check failed" : sqlite3_errmsg(db);
    sqlite3_finalize(check);
    if (!ok || !Exec(db, schema, error)) return false;
    // A table of another shape (a hand-made file) is as unusable as a corrupt one.
    const bool prepared =
        sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1 AND type = ?2", -1, &selectStmt, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &upsertStmt, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT 1 FROM entries WHERE key = ?1", -1, &existsStmt, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "DELETE FROM entries WHERE key = ?1", -1, &deleteStmt, nullptr) == SQLITE_OK;
    if (!prepared) error = sqlite3_errmsg(db);
    return prepared;
}

void KeyValueFile::Close() {
    for (sqlite3_stmt** s : {&selectStmt, &upsertStmt, &existsStmt, &deleteStmt}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
}

void KeyValueFile::KeepAside(const std::string& reason) {
    keptAside = AsideName(path);
    std::error_code ec;
    fs::rename(path, keptAside, ec);
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(path + suffix)) fs::rename(path + suffix, keptAside + suffix, ec);
    log.Error(label + " store '" + path + "' is unreadable (" + reason + "); kept it as '" + keptAside +
              "' and started a fresh one");
}

sqlite3_stmt* KeyValueFile::Select(std::string_view key, ValueType type) const {
    sqlite3_bind_text(selectStmt, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(selectStmt, 2, int(type));
    return sqlite3_step(selectStmt) == SQLITE_ROW ? selectStmt : nullptr;
}

std::optional<int64_t> KeyValueFile::ReadInt(std::string_view key, ValueType type) const {
    Reset reset{selectStmt};
    sqlite3_stmt* row = Select(key, type);
    if (!row || sqlite3_column_type(row, 0) != SQLITE_INTEGER) return std::nullopt;
    return sqlite3_column_int64(row, 0);
}

std::optional<double> KeyValueFile::ReadFloat(std::string_view key) const {
    Reset reset{selectStmt};
    sqlite3_stmt* row = Select(key, ValueType::Float);
    if (!row || sqlite3_column_type(row, 0) != SQLITE_FLOAT) return std::nullopt;
    return sqlite3_column_double(row, 0);
}

std::optional<std::string> KeyValueFile::ReadText(std::string_view key) const {
    Reset reset{selectStmt};
    sqlite3_stmt* row = Select(key, ValueType::Text);
    if (!row || sqlite3_column_type(row, 0) != SQLITE_TEXT) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    return std::string(text, size_t(sqlite3_column_bytes(row, 0)));
}

void KeyValueFile::Upsert(std::string_view key, ValueType type, const auto& bind) {
    Reset reset{upsertStmt};
    sqlite3_bind_text(upsertStmt, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsertStmt, 2, int(type));
    bind(upsertStmt);
    if (sqlite3_step(upsertStmt) != SQLITE_DONE) Report("write", key);
}

void KeyValueFile::WriteInt(std::string_view key, ValueType type, int64_t value) {
    Upsert(key, type, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
}

void KeyValueFile::WriteFloat(std::string_view key, double value) {
    Upsert(key, ValueType::Float, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

void KeyValueFile::WriteText(std::string_view key, std::string_view value) {
    Upsert(key, ValueType::Text,
           [&](sqlite3_stmt* s) { sqlite3_bind_text(s, 3, value.data(), int(value.size()), SQLITE_TRANSIENT); });
}

bool KeyValueFile::Has(std::string_view key) const {
    Reset reset{existsStmt};
    sqlite3_bind_text(existsStmt, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(existsStmt) == SQLITE_ROW;
}

void KeyValueFile::Delete(std::string_view key) {
    Reset reset{deleteStmt};
    sqlite3_bind_text(deleteStmt, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(deleteStmt) != SQLITE_DONE) Report("delete", key);
}

void KeyValueFile::DeleteAll() {
    std::string error;
    if (!Exec(db, "DELETE FROM entries", error)) log.Error(label + " store: cannot clear (" + error + ")");
}

void KeyValueFile::Report(const char* action, std::string_view key) const {
    log.Error(label + " store: cannot " + action + " '" + std::string(key) + "' (" + sqlite3_errmsg(db) + ")");
}
