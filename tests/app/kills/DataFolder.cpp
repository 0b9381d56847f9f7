/*
 * Reads what two SQLite files in a folder hold, without touching the originals. ReadDataFolder
 * first looks for files set aside as corrupt, then copies the stores with their side files to a
 * scratch folder, and ReadStore checks and reads each copy through Database. The writes found in
 * the save file's tied_writes are last laid over the preferences. Values come out in the commit
 * record's text form, so that the two can be compared as strings.
 */
#include "tests/app/kills/DataFolder.h"

#include <sqlite3.h>

#include <charconv>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A cell as the commit record writes a value of its kind.
std::string Cell(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return std::to_string(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT: {
        char digits[40];
        // The shortest digits that read back as the same double, so equal numbers give equal text.
        const auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_column_double(stmt, column)).ptr;
        return std::string(digits, end);
    }
    case SQLITE_TEXT:
        return Escaped({reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                        size_t(sqlite3_column_bytes(stmt, column))});
    default: return {};
    }
}

// Owns one connection, closed on destruction even when opening failed, since SQLite may hand out a
// handle that only carries the error.
class Database {
public:
    // Without the create flag a missing file is an error, not a new empty database.
    explicit Database(const std::string& path) { sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr); }
    ~Database() { sqlite3_close(db); }

    std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    // Calls each with every row; false when the statement fails.
    bool Rows(const char* sql, const auto& each) {
        // Rows already handed over stay with the caller even if a later step fails; only
        // SQLITE_DONE means that the last row was reached.
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) each(stmt);
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3* db = nullptr;
};

// The values of one store's copy; false with the problem.
bool ReadStore(const std::string& path, const char* name, Values& values, Values* tied, std::string& problem) {
    if (!fs::exists(path)) return true;  // not made yet: a fresh store
    Database db(path);
    std::string verdict;
    // A sound file answers with the one row "ok"; otherwise the rows describe the damage and are
    // joined into the verdict.
    if (!db.Rows("PRAGMA integrity_check", [&](sqlite3_stmt* s) { verdict += Cell(s, 0); }) || verdict != "ok") {
        problem = std::string(name) + " fails its integrity check: " + (verdict.empty() ? db.Error() : verdict);
        return false;
    }
    // A kill can come before the tables are made, and selecting from a missing one would fail, so
    // a store without them reads as empty.
    bool hasEntries = false, hasTied = false;
    db.Rows("SELECT name FROM sqlite_master WHERE type = 'table'", [&](sqlite3_stmt* s) {
        const std::string table = Cell(s, 0);
        hasEntries = hasEntries || table == "entries";
        hasTied = hasTied || table == "tied_writes";
    });
    // Joins type and value, so that a row with type 1 and value 5 becomes "1:5".
    const auto into = [](Values& to) {
        return [&to](sqlite3_stmt* s) { to[Escaped(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)))] = Cell(s, 1) + ":" + Cell(s, 2); };
    };
    if ((hasEntries && !db.Rows("SELECT key, type, value FROM entries", into(values))) ||
        (tied && hasTied && !db.Rows("SELECT key, type, value FROM tied_writes", into(*tied)))) {
        problem = std::string(name) + " cannot be read: " + db.Error();
        return false;
    }
    return true;
}

}  // namespace

DataFolderReading ReadDataFolder(const std::string& folder, const std::string& scratch) {
    DataFolderReading reading;
    std::error_code ec;
    // With the error code passed, a folder that cannot be listed gives no entries instead of
    // throwing.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            reading.problem += (reading.problem.empty() ? "" : "; ") + entry.path().filename().string() + " was set aside";
    if (!reading.problem.empty()) return reading;
    // A log left from an earlier reading must not end up beside a newer database copy.
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch);
    // The index (-shm) too, so that the copies read what the next open reads, as it finds the index.
    for (const char* file : {"save.sqlite3", "preferences.sqlite3"})
        for (const char* suffix : {"", "-wal", "-shm"})
            if (fs::exists(folder + "/" + file + suffix))
                fs::copy_file(folder + "/" + file + suffix, scratch + "/" + file + suffix);
    Values tied;
    if (!ReadStore(scratch + "/save.sqlite3", "save.sqlite3", reading.values.save, &tied, reading.problem) ||
        !ReadStore(scratch + "/preferences.sqlite3", "preferences.sqlite3", reading.values.preferences, nullptr,
                   reading.problem))
        return reading;
    // Type 0 is a deletion.
    const Values preferencesFile = reading.values.preferences;
    // Laid over the file's own values, so a tied write wins over what the preferences hold for
    // that key.
    for (const auto& [key, value] : tied) {
        if (value.starts_with("0:")) reading.values.preferences.erase(key);
        else reading.values.preferences[key] = value;
    }
    // Tied writes that the preferences file already has change nothing, and this stays false.
    reading.betweenFiles = reading.values.preferences != preferencesFile;
    return reading;
}
