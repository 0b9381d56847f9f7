#include "platform/store/StoreWriter.h"

#include "platform/base/Compat.h"
#include "platform/store/StoreFile.h"

#include <sqlite3.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

const char* tableSql = "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
const char* tiedSql = "CREATE TABLE IF NOT EXISTS tied_writes(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

void Bind(sqlite3_stmt* stmt, const PendingWrite& w) {
    sqlite3_bind_text(stmt, 1, w.key.data(), int(w.key.size()), SQLITE_STATIC);
    if (w.erase) return;
    sqlite3_bind_int(stmt, 2, w.type);
    if (w.type == int(ValueType::Float)) sqlite3_bind_double(stmt, 3, w.real);
    else if (w.type == int(ValueType::Text)) sqlite3_bind_text(stmt, 3, w.text.data(), int(w.text.size()), SQLITE_STATIC);
    else sqlite3_bind_int64(stmt, 3, w.integer);
}

}  // namespace

StoreWriter::StoreWriter(std::string file, int busyWait, std::string followerPath, int (*hook)(int), const char* vfsName)
    : busyWaitMs(busyWait),
      beforeCommit(hook),
      vfs(vfsName),
      files{{.path = std::move(file)}, {.path = std::move(followerPath)}},
      fileCount(files[1].path.empty() ? 1 : 2),
      thread(SMASH_THREADS ? std::thread([this] { Loop(); }) : std::thread()) {}

StoreWriter::~StoreWriter() {
    if (!SMASH_THREADS) {
        for (File& f : files) Close(f);
        return;
    }
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
    for (File& f : files) Close(f);
}

void StoreWriter::Start() {
    if (!SMASH_THREADS) {
        Commit();   // in line: the frame's batch lands before the next
#ifdef __EMSCRIPTEN__
        // The page writes the files back to its lasting storage as soon as it can.
        EM_ASM({ if (Module.smashFilesWritten) Module.smashFilesWritten(); });
#endif
        return;
    }
    {
        std::lock_guard lock(mutex);
        busy = true;
    }
    wake.notify_one();
}

bool StoreWriter::Idle() {
    std::lock_guard lock(mutex);
    return !busy;
}

void StoreWriter::Wait() {
    std::unique_lock lock(mutex);
    done.wait(lock, [this] { return !busy; });
}

void StoreWriter::Loop() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return busy || stopping; });
        if (!busy) return;  // a batch started before the stop is still committed
        // Released during the commit so that Idle can be polled without blocking; busy stays true
        // until the outcome is complete.
        lock.unlock();
        Commit();
        lock.lock();
        busy = false;
        done.notify_all();
    }
}

void StoreWriter::Commit() {
    for (File& f : files) f.outcome = {};
    if (fileCount == 1) {
        CommitFile(0, nullptr);
        return;
    }
    const CommitBatch& follower = files[1].batch;
    const bool followerWrites = follower.count > 0 || follower.writeFormat || follower.fold;
    if (!CommitFile(0, follower.count > 0 ? &follower : nullptr) || !followerWrites) return;
    CommitFile(1, nullptr);
}

// One transaction on the file at place; with tied, the follower's batch goes into its tied_writes.
bool StoreWriter::CommitFile(int place, const CommitBatch* tied) {
    File& f = files[place];
    f.outcome.tried = true;
    if (!f.db && !Open(f)) return false;
    const CommitBatch& batch = f.batch;
    bool ok = Exec(f, "BEGIN IMMEDIATE");
    if (ok && batch.writeFormat) {
        static const std::string stamp = "PRAGMA user_version = " + std::to_string(storeFormatVersion);
        ok = Exec(f, tableSql) && Exec(f, tiedSql) && Exec(f, stamp.c_str());
    }
    if (ok && !f.upsert) {
        ok = sqlite3_prepare_v2(f.db,
                                "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                                -1, &f.upsert, nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(f.db, "DELETE FROM entries WHERE key = ?1", -1, &f.erase, nullptr) == SQLITE_OK;
        if (!ok) Fail(f);
    }
    for (size_t i = 0; ok && i < batch.count; ++i) {
        const PendingWrite& w = batch.writes[i];
        sqlite3_stmt* stmt = w.erase ? f.erase : f.upsert;
        Bind(stmt, w);
        ok = Step(f, stmt);
    }
    if (ok && tied) {
        if (!f.tie) {
            // Made here too, once a connection: a file stamped with this format by another hand may lack it.
            ok = Exec(f, tiedSql) && sqlite3_prepare_v2(f.db, "INSERT INTO tied_writes(key, type, value) VALUES(?1, ?2, ?3)",
                                                        -1, &f.tie, nullptr) == SQLITE_OK;
            if (!ok) Fail(f);
        }
        ok = ok && Exec(f, "DELETE FROM tied_writes");
        for (size_t i = 0; ok && i < tied->count; ++i) {
            const PendingWrite& w = tied->writes[i];
            Bind(f.tie, w);
            if (w.erase) sqlite3_bind_int(f.tie, 2, 0);  // a deletion, with no value
            ok = Step(f, f.tie);
        }
    }
    if (ok && beforeCommit) {
        if (const int code = beforeCommit(place); code != SQLITE_OK) {
            f.outcome = {true, code, sqlite3_errstr(code)};
            ok = false;
        }
    }
    if (ok) ok = Exec(f, "COMMIT");
    if (ok) return true;
    // Start again from a fresh connection: one opened while the file was read-only stays so.
    if (!sqlite3_get_autocommit(f.db)) sqlite3_exec(f.db, "ROLLBACK", nullptr, nullptr, nullptr);
    Close(f);
    return false;
}

// A spell in which the file was read-only leaves its -wal and -shm files made then as read-only as
// it was, and SQLite cannot write through them even once the file is writable again.
void StoreWriter::MatchSideFiles(const std::string& path) {
    struct stat file{};
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return;
    const bool known = fstat(fd, &file) == 0;
    close(fd);
    if (!known) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = path + suffix;
        const int sideFd = open(side.c_str(), O_RDWR | O_CLOEXEC);
        if (sideFd >= 0) close(sideFd);
        else if (errno == EACCES) chmod(side.c_str(), file.st_mode & 0777);
    }
}

bool StoreWriter::Open(File& f) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(f.path).parent_path(), ec);  // else the open says why
    MatchSideFiles(f.path);
    if (sqlite3_open_v2(f.path.c_str(), &f.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs) != SQLITE_OK) {
        if (f.db) Fail(f);
        else f.outcome = {true, SQLITE_NOMEM, "out of memory"};
        Close(f);
        return false;
    }
    sqlite3_extended_result_codes(f.db, 1);
    sqlite3_busy_timeout(f.db, busyWaitMs);
    // WAL with NORMAL sync: a commit costs no flush, and what a commit wrote survives the process.
    if (!Exec(f, "PRAGMA journal_mode=WAL") || !Exec(f, "PRAGMA synchronous=NORMAL")) {
        Close(f);
        return false;
    }
    // A killed run's commits wait in the log until a writer folds them into the file; until then a
    // copy of the file alone would miss them. Failing to fold loses nothing: the log still holds them.
    sqlite3_wal_checkpoint_v2(f.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return true;
}

void StoreWriter::Close(File& f) {
    for (sqlite3_stmt** stmt : {&f.upsert, &f.erase, &f.tie}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close(f.db);
    f.db = nullptr;
}

bool StoreWriter::Exec(File& f, const char* sql) {
    if (sqlite3_exec(f.db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Fail(f);
    return false;
}

bool StoreWriter::Step(File& f, sqlite3_stmt* stmt) {
    const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    if (!ok) Fail(f);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

void StoreWriter::Fail(File& f) {
    if (f.outcome.code != SQLITE_OK) return;  // the first failure is the cause
    f.outcome.code = sqlite3_extended_errcode(f.db);
    f.outcome.message = sqlite3_errmsg(f.db);
    if (f.outcome.code == SQLITE_OK) f.outcome.code = SQLITE_ERROR;
}
