#pragma once
// A store's SQLite file read once, at start: its table `entries(key, type, value)` and its format
// version (PRAGMA user_version). The file is opened read-only, so reading never creates, changes
// or moves anything; the verdict says whether the file may be written, kept aside or left alone.

#include <cstdint>
#include <string>
#include <vector>

// Format 0 had no version stamp; 1 is the same table with user_version set; 2 adds `tied_writes`,
// where a store whose commits carry another store's writes keeps the last of them (see
// KeyValueFile::Tie). A version that knows only 1 reads a file of 2 and never writes it.
inline constexpr int storeFormatVersion = 2;

// The kind of a stored value, kept in its row beside it.
enum class ValueType : int { Int = 1, Bool = 2, Float = 3, Text = 4 };

enum class FileState {
    Missing,     // no file, or a database without tables: a fresh store
    Ours,        // the store's table, read into rows
    Damaged,     // not a database, malformed, or an `entries` that is not the store's table
    Foreign,     // a database of other tables only: never the store's
    Locked,      // another connection kept it locked for the whole wait
    Unreadable,  // no permission, an I/O error, ...
    Newer,       // a later format whose table this version cannot read
};

struct StoredRow {
    std::string key;
    int type = 0;                 // ValueType as stored; other numbers are from another format
    int storage = 0;              // SQLite's type of the value: SQLITE_INTEGER, SQLITE_FLOAT, ...
    int64_t integer = 0;
    double real = 0;
    std::string text;
};

struct LoadedFile {
    FileState state = FileState::Missing;
    int version = 0;              // of a file read (Ours, Newer)
    std::string reason;           // what SQLite said, for the log
    std::vector<StoredRow> rows;  // Ours only
    std::vector<StoredRow> tied;  // Ours only: the rows of `tied_writes`; type 0 is a deletion
    bool logged = false;          // its log (-wal) holds commits, perhaps ones not yet in the file itself
};

LoadedFile LoadStoreFile(const std::string& path, int busyWaitMs);
