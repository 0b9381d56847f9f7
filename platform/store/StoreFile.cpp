/*
 * Loads a store's SQLite file into a LoadedFile without writing to it. LoadStoreFile first sorts
 * out a path that is absent or cannot be examined, then Read opens a connection and runs its
 * statements through one Reader, whose first failure makes the later ones do nothing, so a single
 * check near the end covers them. Rows are fetched only after the integrity check passed and the
 * columns matched, and what was found then decides the FileState. An Unreadable result with no log
 * content gets a second attempt through an immutable URI.
 */
#include "platform/store/StoreFile.h"

#include <sqlite3.h>

#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Closes the handle on every return path, including after a failed open, which usually still hands
// one out. Closing also ends the transaction that Read begins and never commits.
struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
};

// The view points into SQLite's own memory and lasts only until the statement moves on, so callers
// compare or copy it within the row callback. NULL gives an empty view.
std::string_view TextOf(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string_view(text, size_t(sqlite3_column_bytes(stmt, column))) : std::string_view();
}

// SQLite ignores letter case in column names, so bit 0x20 is set on both sides: 'K' (0x4B) and 'k'
// (0x6B) both become 0x6B.
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return true;
}

// Statements run one after another; the first failure is kept and ends the reading.
class Reader {
public:
    explicit Reader(sqlite3* handle) : db(handle) {}

    template <class Row>
    bool Each(const char* sql, Row&& row) {
        if (failed) return false;
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK)
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
        // A failed prepare skips the loop and leaves its error in rc, so this one test covers both
        // prepare and step. The error is read before finalize, while it is still the connection's
        // latest.
        if (rc != SQLITE_DONE) Fail();
        sqlite3_finalize(stmt);
        return !failed;
    }
    void Fail() {
        failed = true;
        code = sqlite3_extended_errcode(db);
        message = sqlite3_errmsg(db);
    }

    bool failed = false;
    int code = SQLITE_OK;
    std::string message;

private:
    sqlite3* db;
};

// The low byte of an extended code is its primary code: 261 (a busy recovery) gives 5,
// SQLITE_BUSY, hence Locked.
FileState VerdictOf(int code) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return FileState::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return FileState::Locked;
    default: return FileState::Unreadable;
    }
}

// The columns of the table the store writes:
// entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)
bool IsStoreTable(Reader& read) {
    struct Column {
        std::string_view name, type;
        int notNull, primaryKey;
    };
    // In the order table_info reports them: the last number is the column's place in the primary
    // key, counted from 1, and 0 outside it. `value` is declared without a type, hence the empty
    // text.
    static constexpr Column expected[] = {{"key", "TEXT", 1, 1}, {"type", "INTEGER", 1, 0}, {"value", "", 0, 0}};
    size_t n = 0;
    bool same = true;
    read.Each("PRAGMA table_info(entries)", [&](sqlite3_stmt* s) {
        // A fourth column is not compared but still counted, so the final test on n rejects tables
        // with too many columns as well as too few.
        if (n < std::size(expected)) {
            const Column& c = expected[n];
            same = same && SameWord(TextOf(s, 1), c.name) && SameWord(TextOf(s, 2), c.type) &&
                   sqlite3_column_int(s, 3) == c.notNull && sqlite3_column_int(s, 5) == c.primaryKey;
        }
        ++n;
    });
    return same && n == std::size(expected);
}

// Reads `target` into out; false when SQLite could not read it.
bool Read(const std::string& target, bool uri, int busyWaitMs, LoadedFile& out) {
    Connection c;
    const int flags = SQLITE_OPEN_READONLY | (uri ? SQLITE_OPEN_URI : 0);
    if (sqlite3_open_v2(target.c_str(), &c.db, flags, nullptr) != SQLITE_OK) {
        out.state = c.db ? VerdictOf(sqlite3_extended_errcode(c.db)) : FileState::Unreadable;
        out.reason = c.db ? sqlite3_errmsg(c.db) : "out of memory";
        return false;
    }
    sqlite3_extended_result_codes(c.db, 1);
    sqlite3_busy_timeout(c.db, busyWaitMs);
    Reader read(c.db);
    std::string check;
    std::string entriesKind;
    std::string others;
    bool storeTable = false;
    bool tiedTable = false;
    // One read transaction, so every statement sees the same file.
    read.Each("BEGIN", [](sqlite3_stmt*) {});
    // A sound file yields the single row "ok"; otherwise the first problem listed is kept as the
    // reason.
    read.Each("PRAGMA quick_check", [&](sqlite3_stmt* s) {
        if (check.empty()) check = TextOf(s, 0);
    });
    read.Each("PRAGMA user_version", [&](sqlite3_stmt* s) { out.version = sqlite3_column_int(s, 0); });
    read.Each("SELECT name, type FROM sqlite_schema WHERE type IN ('table', 'view')", [&](sqlite3_stmt* s) {
        const std::string_view name = TextOf(s, 0);
        if (name == "entries") entriesKind = TextOf(s, 1);
        else if (name == "tied_writes") tiedTable = true;
        else if (name.substr(0, 7) != "sqlite_") others += (others.empty() ? "" : ", ") + std::string(name);
    });
    if (!read.failed && check == "ok" && entriesKind == "table") storeTable = IsStoreTable(read);
    if (!read.failed && storeTable) {
        out.rows.reserve(16);
        const auto into = [](std::vector<StoredRow>& rows) {
            return [&rows](sqlite3_stmt* s) {
                StoredRow& row = rows.emplace_back();
                row.key = TextOf(s, 0);
                // Only a whole number is a kind: SQLite would read a text or a fraction as one, and
                // cut a wide number to its low 32 bits.
                const int64_t type = sqlite3_column_int64(s, 1);
                // 4294967297 would be cut to 1 and pass for an Int; here the row keeps type 0,
                // which is no ValueType.
                if (sqlite3_column_type(s, 1) == SQLITE_INTEGER && std::in_range<int>(type)) row.type = int(type);
                row.storage = sqlite3_column_type(s, 2);
                if (row.storage == SQLITE_INTEGER) row.integer = sqlite3_column_int64(s, 2);
                else if (row.storage == SQLITE_FLOAT) row.real = sqlite3_column_double(s, 2);
                else if (row.storage == SQLITE_TEXT) row.text = TextOf(s, 2);
            };
        };
        read.Each("SELECT key, type, value FROM entries", into(out.rows));
        if (tiedTable) read.Each("SELECT key, type, value FROM tied_writes", into(out.tied));
    }
    // A failure midway may leave some rows collected; they are dropped so that a partial table is
    // never taken for the whole.
    if (read.failed) {
        out.state = VerdictOf(read.code);
        out.reason = read.message;
        out.rows.clear();
        out.tied.clear();
        return false;
    }
    if (check != "ok") {
        out.state = FileState::Damaged;
        out.reason = check.empty() ? "integrity check failed" : check;
    } else if (entriesKind.empty()) {
        out.state = others.empty() ? FileState::Missing : FileState::Foreign;
        out.reason = "it holds the tables " + others + " and no table 'entries'";
    } else if (!storeTable) {
        // With other columns, a version stamp of 3 means Newer and one of 2 or less means Damaged.
        // With the expected columns even a 3 is Ours, and the caller can tell by out.version.
        out.state = out.version > storeFormatVersion ? FileState::Newer : FileState::Damaged;
        out.reason = entriesKind == "table" ? "its table 'entries' has other columns" : "its 'entries' is a " + entriesKind;
    } else {
        out.state = FileState::Ours;
    }
    // True means only that SQLite could read the file; the state may still be Damaged or Foreign.
    return true;
}

// The path as a URI that opens the file as one that nobody writes.
std::string ImmutableUri(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    // Bytes are taken unsigned so that c >> 4 stays within 0 to 15. A space becomes %20, and a '?'
    // in the path becomes %3F instead of starting the query part.
    for (const unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            uri += char(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// A missing log, an empty one and one whose size cannot be read all count as no content.
bool HasWalContent(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path + "-wal", ec);
    return !ec && size > 0;
}

}  // namespace

LoadedFile LoadStoreFile(const std::string& path, int busyWaitMs) {
    LoadedFile out;
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    // An absent file does not set ec, so an error here means the path could not be examined.
    // Reporting that as Missing would pass an existing file off as a fresh store.
    if (ec) {
        out.state = FileState::Unreadable;
        out.reason = ec.message();
        return out;
    }
    if (!exists) return out;
    if (Read(path, false, busyWaitMs, out)) {
        out.logged = HasWalContent(path);
        return out;
    }
    // A read-only folder or a full disk keeps SQLite from making the files that a WAL database is
    // normally read through; with no log to replay, reading the file as it lies is exact.
    if (out.state == FileState::Unreadable && !HasWalContent(path)) {
        // A separate result keeps the first attempt's verdict and reason intact, to be returned if
        // this one fails too.
        LoadedFile again;
        if (Read(ImmutableUri(path), true, busyWaitMs, again)) return again;
    }
    return out;
}
